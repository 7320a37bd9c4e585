#pragma once
// The root of a UI tree. A screen-space canvas covers the screen, scaled to a reference
// resolution; a world-space canvas is a rectangle placed by its transform in the 3D world and
// projected with the main camera. A canvas below another canvas is part of that canvas's tree:
// disabling it hides its subtree.
//
// A refresh lays the tree out, writes every object's placement and collects the visible
// graphics in drawing order (depth-first, parents before children, siblings by index), which
// both drawing and pointer hit-tests use. The event system and the drawing call
// refreshIfChanged each frame, which does only what the tree's changes need:
//   - the screen or the canvas's scale changed: the whole tree is laid out again;
//   - a UI change noted on an object of its tree (ui_changes.h): that object's subtree is laid
//     out again, or the subtree of the layout group that places it (of the outermost one, when
//     layout groups nest), and the rest of the tree keeps its placement;
//   - a canvas group faded (and nothing else noted): the groups' states are combined again
//     down the tree, without a layout;
//   - objects moved (a tween, a badge following a room) or, on a world-space canvas, the main
//     camera moved: only the moved graphics are placed on the screen again, unless a layout
//     group places the moved object (the group's subtree is laid out again) or an object's
//     children changed (added, removed, reordered or re-parented: its subtree is laid out again);
//   - nothing: nothing is done. Transforms set to the values they had are no move.
// A part laid out again comes out exactly as a layout of the whole tree would place it.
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
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

#include <cstdint>
#include <vector>

namespace engine {

struct DrawList2D;
class Graphic;
class RectTransform;

// A graphic of the last refresh with its screen placement and the state of its canvas groups.
struct CanvasElement {
    Handle<Graphic> graphic;
    Vec2 corners[4];  // screen pixels, counter-clockwise from the bottom left
    Vec2 boundsMin{0, 0}, boundsMax{0, 0};  // the corners' bounding box, for quick misses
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

    // No canvas above it: it heads its own UI tree.
    bool isRoot() const;
    // The canvas at the top of the UI tree `object` belongs to, or null.
    static Canvas* rootOf(const GameObject& object);
    // Screen pixels per canvas unit of a screen-space canvas.
    float scale() const;
    // The canvas's size in canvas units.
    Vec2 size() const;

    // Corners of a rectangle in an object's local space, in screen pixels (counter-clockwise
    // from the bottom left); false when a corner lies behind the camera or there is none.
    bool screenCorners(const Transform& transform, const Rect& rect, Vec2 out[4]) const;

    // Lays the whole tree out now.
    void refresh();
    // Brings the placement up to date with the tree, doing only what its changes need (see
    // above); true when anything was placed again.
    bool refreshIfChanged();
    // refreshIfChanged for each of `canvases`, with the canvas groups' flags, the screen and
    // the main camera looked at once for all of them rather than once each.
    static void refreshAllIfChanged(const std::vector<Canvas*>& canvases);
    // Refreshes done so far: layouts and placings of moved graphics.
    int64_t refreshCount() const { return _refreshes; }
    // Layouts done so far, of the whole tree or of parts of it.
    int64_t layoutCount() const { return _layouts; }
    // Objects laid out so far, by whole and partial layouts together.
    int64_t laidOutObjects() const { return _laidOutObjects; }
    // A UI change on `where`, an object of this canvas's tree (UiChanges::note).
    void noteChange(const GameObject& where);
    // A canvas group of this canvas's tree faded (UiChanges::noteFade).
    void noteFade() { ++_fades; }
    const std::vector<CanvasElement>& elements() const { return _elements; }

    // Clears `list` and draws every root canvas of the current world in sort order.
    static void drawAll(DrawList2D& list);
    // Enabled root canvases in drawing order. The list is kept while no canvas is enabled,
    // disabled, made or destroyed and no object changes parent; sort orders are compared on
    // every call. Valid until the next call.
    static const std::vector<Canvas*>& roots();

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    // What every canvas of a pass compares with, read once for the pass.
    struct PassView {
        Vec2 screen{0, 0};
        const Camera* camera = nullptr;  // the main camera
        ScreenMapping mapping;           // its mapping; the identity without one
        static PassView now();
    };
    void placeRoot();
    bool refreshIfChangedNoted(const PassView& view);  // once CanvasGroup::noteFlagChanges ran
    void appendDrawing(DrawList2D& list) const;
    void refreshTree(const PassView& view);
    void visit(RectTransform& rect, const Rect& parentRect, GroupState group, int parent, bool laidOut);
    // A part of the tree to lay out again: the subtree of the entries [from, to), or, where
    // from == to, an object shown anew, visited into that place as a child of `parent`.
    struct Redo {
        uint32_t from = 0, to = 0;
        int parent = -1;
        const GameObject* object = nullptr;
        bool inserts() const { return from == to; }
    };
    Redo redoOf(uint32_t entry) const;
    // Adds what a change noted on `object` lays out again to `redo`; false when the whole tree
    // needs it.
    bool noteRedo(const GameObject& object, std::vector<Redo>& redo) const;
    // Lays these parts out again, in place; nested ones are dropped first. False when the
    // whole tree is due instead.
    bool relayout(std::vector<Redo>& redo);
    bool relayoutPart(const Redo& part);
    // An entry whose children changed and that arranges none of them: its entries are made to
    // list the children as they are now, keeping the entries of children it still has (their
    // placement does not depend on their siblings) and visiting those shown anew.
    void restructure(uint32_t entry);
    // Moves what was appended to the lists since they held `count` entries, `elementsEnd`
    // elements and `childrenEnd` children into the place of the entries [from, to), their
    // elements and children [childrenFrom, childrenTo), below the entry `parent`.
    void spliceAppended(int parent, uint32_t from, uint32_t to, uint32_t childrenFrom, uint32_t childrenTo,
                        uint32_t count, uint32_t elementsEnd, uint32_t childrenEnd);
    // Combines the canvas groups' states down the visited tree again, after fades.
    void combineGroups();
    // Screen corners of a rectangle in a space mapped to the world by `toWorld`.
    bool corners(const Mat4& toWorld, const Rect& rect, Vec2 out[4]) const;
    void place(CanvasElement& e, const Mat4& toWorld, const Rect& own) const;
    enum class Moves { None, Placed, Reshaped };
    // Compares the tree with what the last refresh visited, placing moved graphics again; the
    // entries whose subtrees need a layout go to `redo` (skipped here), and Reshaped says the
    // root moved, which needs the whole layout.
    Moves placeMoved(bool cameraMoved, std::vector<Redo>& redo);

    // What a layout depended on, besides the tree itself.
    struct Seen {
        Vec2 screen{0, 0};
        float scale = 0;
        RenderMode mode = RenderMode::ScreenSpaceOverlay;
        const Camera* camera = nullptr;
        bool operator==(const Seen&) const = default;
    };
    Seen seenIn(const PassView& view) const;
    // The main camera's mapping of a world-space canvas; the identity for a screen-space one.
    const ScreenMapping& mappingIn(const PassView& view) const;

    // An object the last refresh visited, to tell later whether the tree moved or changed shape:
    // its world matrix then and the children it had (in _children). An entry's object is alive
    // while its parent's children are those listed, which placeMoved checks parents first.
    struct Visited {
        // What every look reads first.
        const GameObject* object = nullptr;
        uint32_t firstChild = 0, childCount = 0;
        uint32_t changes = 0;  // its transform's changeCount() when `world` was read
        ObjectId id;  // its object's, never reused: tells a live object from one gone
        const RectTransform* rect = nullptr;
        Mat4 world{1.f};
        Rect own;
        uint32_t end = 0;             // one past the last entry of its subtree
        uint64_t look = 0;            // the look (_looks) that laid it out
        uint32_t elementsBefore = 0;  // _elements' size when it was visited
        int parent = -1;       // the entry of its parent, which comes before it
        int element = -1;      // its graphic's entry in _elements
        GroupState group;      // the canvas groups' state here, its own group included
        bool laidOut = false;  // a layout group above places it
    };

    std::vector<CanvasElement> _elements;
    std::vector<Visited> _visited;
    std::vector<const GameObject*> _children;
    ScreenMapping _mapping;  // of the last refresh
    bool _mapped = false;    // _mapping holds a camera's (a world-space canvas with a camera)
    Seen _seen;
    uint64_t _seenMoves = 0;  // Transform::watchedChanges() at the last look
    uint64_t _changes = 0;  // noted in this tree
    // The objects changes were noted on since the last look, in the order noted; an overflow
    // (more than kMaxNoted) lays the whole tree out instead.
    static constexpr size_t kMaxNoted = 64;
    std::vector<Handle<GameObject>> _noted;
    bool _notedOverflow = false;
    std::vector<Redo> _redo;  // scratch of a look: parts to lay out again
    uint64_t _looks = 0;      // looks that laid anything out, whole layouts included
    mutable std::vector<const GameObject*> _chain;  // scratch of noteRedo
    uint64_t _fades = 0;
    uint64_t _seenFades = 0;  // _fades at the last look
    bool _fresh = false;  // _seen describes the last layout, which settled
    int64_t _refreshes = 0;
    int64_t _layouts = 0;
    int64_t _laidOutObjects = 0;
    // Whether it heads its tree, and the ancestors that answer held for.
    mutable std::vector<const GameObject*> _rootChain;
    mutable uint64_t _rootChainCanvases = ~uint64_t(0);
    mutable bool _root = true;
    // scale() for the screen and fields it was last worked out for.
    struct ScaleInputs {
        Vec2 screen{-1, -1}, reference{0, 0};
        float match = 0, factor = 0;
        bool operator==(const ScaleInputs&) const = default;
    };
    mutable ScaleInputs _scaleInputs;
    mutable float _scale = 1;
};

constexpr auto enumTable(Canvas::RenderMode) {
    return engine::makeEnumTable<Canvas::RenderMode>(
        "RenderMode", {
        {"ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay},
        {"WorldSpace", Canvas::RenderMode::WorldSpace}});
}

}  // namespace engine
