#pragma once
// The placement of a UI object inside its parent's rectangle: anchors, pivot, anchored position
// and size delta, in canvas units. The object's Transform carries its rotation and scale and
// receives the local position these values produce, so world positions under a screen-space
// canvas are screen pixels. Moving the Transform directly (a re-parent that keeps the world
// position, a move tween) is taken back into the anchored position.
//
// Every UI object needs one; RectTransform::create makes a child that has it.

#include "engine/assets/field_binder.h"
#include "engine/math/math.h"
#include "engine/object/game_object.h"
#include "engine/object/handle.h"
#include "engine/ui/ui_changes.h"

#include <optional>
#include <string>

namespace engine {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutGroup;
class Selectable;

// The UI components of one object, registered by themselves while enabled (a canvas is
// registered for its whole life), so refreshes find them without searching the object.
struct UiParts {
    Handle<Graphic> graphic;
    Handle<Selectable> selectable;
    Handle<CanvasGroup> group;
    Handle<LayoutGroup> layout;
    Handle<ContentSizeFitter> fitter;
    Handle<Canvas> canvas;
};

struct Rect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// Points nearer than this along the camera's view axis count as behind it.
inline constexpr float kMinDepth = 1e-4f;

class RectTransform : public Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<RectTransform>& fields);
    // The rect transform of `object`, added when it has none.
    static RectTransform& on(GameObject& object);
    // A new child of `parent` with a rect transform.
    static RectTransform& create(GameObject& parent, std::string name);

    void onEnable() override;
    void onDisable() override;

    RectTransform() = default;
    RectTransform(const RectTransform& other);  // a clone's parts register themselves anew

    Vec2 anchorMin() const { return _anchorMin; }
    Vec2 anchorMax() const { return _anchorMax; }
    Vec2 pivot() const { return _pivot; }
    Vec2 anchoredPosition() const;
    Vec2 sizeDelta() const { return _sizeDelta; }
    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 v);
    void setAnchoredPosition(Vec2 v);
    void setSizeDelta(Vec2 v);
    // All four at once, placing the object a single time (layouts use it).
    void setPlacement(Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta);
    // Anchors on the parent's corners and no offsets: the object covers its parent.
    void stretchToParent();
    // Sets the size delta so the rectangle gets this size under its current anchors.
    void setSize(Vec2 size);

    // The rectangle around the pivot, in the object's own canvas units.
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    // Corners in screen pixels, counter-clockwise from the bottom left; world-space canvases
    // are projected with the main camera. False when there is no canvas above the object or a
    // corner lies behind the camera.
    bool worldCorners(Vec2 out[4]) const;
    // The pivot in screen pixels; empty like worldCorners.
    std::optional<Vec2> screenPosition() const;
    // Moves the object so its pivot lands on a screen point.
    void setScreenPosition(Vec2 screen);
    // A screen point in this rectangle's local space (origin at the pivot); empty when the point's
    // ray misses the canvas plane.
    std::optional<Vec2> screenToLocal(Vec2 screen) const;

    // The parent's rect transform, or null at the top of a UI tree.
    RectTransform* parentRect() const;
    // The canvas at the root of this object's UI tree, or null.
    Canvas* rootCanvas() const;

    // Writes the local position that the placement gives under a parent rectangle; called by the
    // canvas for every object each refresh and by the setters for this object.
    void applyPlacement(const Rect& parentRect);
    Rect rectIn(const Rect& parentRect) const;

    UiParts& parts() { return _parts; }
    const UiParts& parts() const { return _parts; }
    // Registers or clears one part on the rect transform of `object`.
    template <class T>
    static void registerPart(Handle<T> UiParts::*slot, T& part, bool present);

private:
    // Data sets the placement directly: the setters place the object, which a clone being
    // filled in has not got yet.

    struct Placement {
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        bool operator==(const Placement&) const = default;
    };
    Placement placement() const;
    void noteChange(const Placement& before) const;
    Rect parentRectOrEmpty() const;
    Vec2 anchorReference(const Rect& parentRect) const;
    void applyNow();
    void adoptTransformMove(const Rect& parentRect) const;

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    mutable Vec2 _anchoredPosition{0, 0};
    Vec2 _sizeDelta{100, 100};
    // The local position last written, to tell our writes from moves made by others.
    mutable Vec2 _written{0, 0};
    mutable bool _hasWritten = false;
    UiParts _parts;
};

template <class T>
void RectTransform::registerPart(Handle<T> UiParts::*slot, T& part, bool present) {
    UiChanges::note(part.gameObject());
    if (present) {
        on(part.gameObject())._parts.*slot = &part;
        return;
    }
    if (auto* rect = part.template getComponent<RectTransform>(); rect && rect->_parts.*slot == &part)
        (rect->_parts.*slot).reset();
}

}  // namespace engine
