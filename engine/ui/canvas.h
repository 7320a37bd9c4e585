#pragma once
// The root of a UI tree. A screen-space canvas covers the screen, scaled to a reference
// resolution; a world-space canvas is a rectangle placed by its transform in the 3D world and
// projected with the main camera. A canvas below another canvas is part of that canvas's tree:
// disabling it hides its subtree.
//
// Each refresh lays the tree out, writes every object's placement and collects the visible
// graphics in drawing order (depth-first, parents before children, siblings by index), which
// both drawing and pointer hit-tests use. The event system and the drawing refresh a canvas
// only when something it shows changed since its last refresh (refreshIfChanged: a UI change
// noted in ui_changes.h, a rectangle's transform moved, the screen resized, or for a
// world-space canvas the main camera moved), and the event system on pointer activity.
//
//   GameObject& root = world.createObject("HUD");
//   Canvas& canvas = root.addComponent<Canvas>();
//   canvas.referenceResolution = {1080, 1920};
//   RectTransform& bar = RectTransform::create(root, "Bar");
//   bar.gameObject().addComponent<Image>().setFillAmount(0.5f);
//   each frame, in the render phase: Canvas::drawAll(list);

#include "engine/enum_table/enum_table.h"
#include "engine/assets/field_binder.h"
#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

#include <cstdint>
#include <vector>

namespace engine {

struct DrawList2D;
class Camera;
class Graphic;
class RectTransform;

// A graphic of the last refresh with its screen placement and the state of its canvas groups.
struct CanvasElement {
    Handle<Graphic> graphic;
    Vec2 corners[4];  // screen pixels, counter-clockwise from the bottom left
    float pixelsPerUnit = 1;
    GroupState group;
    bool visible = false;   // drawn: not fully transparent and not behind the camera
    bool hittable = false;  // in front of the camera
};

class Canvas : public Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<Canvas>& fields);
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // With a reference resolution, screen-space canvases scale with the screen: by the width's
    // ratio (0), the height's (1) or a blend between them. Without one, scaleFactor holds.
    Vec2 referenceResolution{0, 0};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;
    int sortOrder = 0;  // root canvases draw in ascending order, the last on top

    bool isRoot() const;
    // Screen pixels per canvas unit of a screen-space canvas.
    float scale() const;
    // The canvas's size in canvas units.
    Vec2 size() const;

    // Corners of a rectangle in an object's local space, in screen pixels (counter-clockwise
    // from the bottom left); false when a corner lies behind the camera or there is none.
    bool screenCorners(const Transform& transform, const Rect& rect, Vec2 out[4]) const;

    void refresh();
    // Refreshes when anything the last refresh saw may have changed; true when it did.
    bool refreshIfChanged();
    // Refreshes done so far.
    int64_t refreshCount() const { return _refreshes; }
    const std::vector<CanvasElement>& elements() const { return _elements; }
    // Refreshes if something changed, then appends this canvas's drawing.
    void buildDrawList(DrawList2D& list);

    // Clears `list` and draws every root canvas of the current world in sort order.
    static void drawAll(DrawList2D& list);
    // Enabled root canvases in drawing order.
    static void collectRoots(std::vector<Canvas*>& out);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void placeRoot();
    void refreshTree();
    void visit(RectTransform& rect, const Rect& parentRect, GroupState group, bool top);

    // What a refresh depended on, besides the tree itself.
    struct Seen {
        uint64_t uiChanges = 0;
        uint64_t transformChanges = 0;
        Vec2 screen{0, 0};
        float scale = 0;
        RenderMode mode = RenderMode::ScreenSpaceOverlay;
        const Camera* camera = nullptr;
        Mat4 cameraView{0.f};  // projection times view, of a world-space canvas's camera
        bool operator==(const Seen&) const = default;
    };
    Seen seenNow() const;

    std::vector<CanvasElement> _elements;
    const Camera* _camera = nullptr;  // during a refresh of a world-space canvas
    Seen _seen;
    bool _fresh = false;  // _seen describes the last refresh
    int64_t _refreshes = 0;
};

constexpr auto enumTable(Canvas::RenderMode) {
    return engine::makeEnumTable<Canvas::RenderMode>(
        "RenderMode", {
        {"ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay},
        {"WorldSpace", Canvas::RenderMode::WorldSpace}});
}

}  // namespace engine
