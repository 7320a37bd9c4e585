/*
 * Turns anchors, pivot, anchored position and size delta into a transform position, measured
 * against the parent's rectangle. Rectangles are computed on request by walking up the parents,
 * not stored. The last position written is remembered, so a move made directly on the transform
 * can be recognised and taken into the anchored position before the next write. Setters take a
 * snapshot, change the values, apply them and then report a real difference. Screen conversions go
 * through the root canvas and, where its mode needs one, the main camera.
 */
#include "engine/ui/rect_transform.h"

#include "engine/assets/field_list.h"
#include "engine/assets/asset_file_path.h"
#include "engine/assets/enum_names.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace engine {

RectTransform::Placement RectTransform::placement() const {
    return {_anchorMin, _anchorMax, _pivot, _anchoredPosition, _sizeDelta};
}

void RectTransform::noteChange(const Placement& before) const {
    // Setting equal values reports nothing, so a layout pass that repeats its result does not ask
    // for another refresh.
    if (!(placement() == before)) UiChanges::note(*this);
}

void RectTransform::onEnable() {
    transform().setWatched(true);
    UiChanges::note(gameObject());
}

void RectTransform::onDisable() {
    UiChanges::note(gameObject());
}

RectTransform& RectTransform::on(GameObject& object) {
    if (auto* rect = object.getComponent<RectTransform>()) return *rect;
    return object.addComponent<RectTransform>();
}

RectTransform& RectTransform::create(GameObject& parent, std::string name) {
    return on(parent.createChild(std::move(name)));
}

// The registered parts are not copied, because they refer to components of the source object. The
// last written position is, so a later move of the copy's transform is still noticed.
RectTransform::RectTransform(const RectTransform& other)
    : Component(other),
      _anchorMin(other._anchorMin),
      _anchorMax(other._anchorMax),
      _pivot(other._pivot),
      _anchoredPosition(other._anchoredPosition),
      _sizeDelta(other._sizeDelta),
      _written(other._written),
      _hasWritten(other._hasWritten) {}

Vec2 RectTransform::anchoredPosition() const {
    Vec3 local = transform().localPosition();
    // Comparing first spares an ordinary read the walk up the parents.
    if (_hasWritten && (local.x != _written.x || local.y != _written.y))
        adoptTransformMove(parentRectOrEmpty());
    return _anchoredPosition;
}

// The size delta stays as it is, so the size follows the anchors: in a parent 200 wide, a child
// stretched from 0 to 1 shrinks from 200 to 100 when the minimum becomes 0.5.
void RectTransform::setAnchorMin(Vec2 v) {
    const Placement before = placement();
    _anchorMin = v;
    applyNow();
    noteChange(before);
}

void RectTransform::setAnchorMax(Vec2 v) {
    const Placement before = placement();
    _anchorMax = v;
    applyNow();
    noteChange(before);
}

// Both ends change before the one apply, so no half-changed placement reaches the transform.
void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    const Placement before = placement();
    _anchorMin = min;
    _anchorMax = max;
    applyNow();
    noteChange(before);
}

// With both anchors at one point the pivot stays in place and the rectangle slides: going from 0
// to 1 at width 100 moves it 100 to the left.
void RectTransform::setPivot(Vec2 v) {
    const Placement before = placement();
    _pivot = v;
    applyNow();
    noteChange(before);
}

void RectTransform::setAnchoredPosition(Vec2 v) {
    setPlacement(_anchorMin, _anchorMax, v, _sizeDelta);
}

void RectTransform::setSizeDelta(Vec2 v) {
    const Placement before = placement();
    _sizeDelta = v;
    applyNow();
    noteChange(before);
}

void RectTransform::setPlacement(Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta) {
    const Placement before = placement();
    Rect parent = parentRectOrEmpty();
    // An outside move must be settled before the new values are stored. Otherwise applyPlacement
    // would find it and overwrite the anchored position just passed in.
    adoptTransformMove(parent);
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    _anchoredPosition = anchoredPosition;
    _sizeDelta = sizeDelta;
    if (parentRect()) applyPlacement(parent);
    noteChange(before);
}

void RectTransform::stretchToParent() {
    setPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
}

void RectTransform::setSize(Vec2 size) {
    const Placement before = placement();
    Rect parent = parentRectOrEmpty();
    Vec2 span = parent.size() * (_anchorMax - _anchorMin);
    // The delta is what the anchors do not already supply: stretched across a parent 400 wide, a
    // size of 300 needs -100.
    _sizeDelta = size - span;
    if (parentRect()) applyPlacement(parent);
    noteChange(before);
}

Rect RectTransform::rect() const {
    return rectIn(parentRectOrEmpty());
}

Rect RectTransform::rectIn(const Rect& parentRect) const {
    Vec2 size = parentRect.size() * (_anchorMax - _anchorMin) + _sizeDelta;
    Rect r;
    // The pivot is the local origin. Size 380 with a centred pivot runs from -190 to 190.
    r.min = -_pivot * size;
    r.max = r.min + size;
    return r;
}

RectTransform* RectTransform::parentRect() const {
    GameObject* parent = gameObject().parent();
    if (!parent) return nullptr;
    // A root canvas starts its own tree, even under an object that has a RectTransform.
    if (Canvas* canvas = _parts.canvas.get(); canvas && canvas->isRoot()) return nullptr;
    return parent->getComponent<RectTransform>();
}

Rect RectTransform::parentRectOrEmpty() const {
    RectTransform* parent = parentRect();
    return parent ? parent->rect() : Rect{};
}

Canvas* RectTransform::rootCanvas() const {
    return Canvas::rootOf(gameObject());
}

// The point that the anchored position is measured from: in a parent from -200 to 200, anchors
// 0.25 and 0.75 span -100 to 100, and a centred pivot picks 0.
Vec2 RectTransform::anchorReference(const Rect& parentRect) const {
    Vec2 lo = parentRect.min + parentRect.size() * _anchorMin;
    Vec2 hi = parentRect.min + parentRect.size() * _anchorMax;
    return lo + (hi - lo) * _pivot;
}

void RectTransform::adoptTransformMove(const Rect& parentRect) const {
    Vec3 local = transform().localPosition();
    // Before the first write there is nothing to compare with, so the transform's position is not
    // taken for a move.
    if (!_hasWritten || (local.x == _written.x && local.y == _written.y)) return;
    // With the reference at 0 and 50 last written, a transform now at 80 gives an anchored
    // position of 80. Recording it keeps the same move from being adopted again.
    _anchoredPosition = Vec2(local) - anchorReference(parentRect);
    _written = Vec2(local);
}

void RectTransform::applyPlacement(const Rect& parentRect) {
    // Must come before the target is computed, or a move made on the transform would be undone.
    adoptTransformMove(parentRect);
    Vec3 local = transform().localPosition();
    Vec2 target = anchorReference(parentRect) + _anchoredPosition;
    // An unchanged position is not written again, and z stays with the transform.
    if (target.x != local.x || target.y != local.y)
        transform().setLocalPosition({target.x, target.y, local.z});
    _written = target;
    _hasWritten = true;
}

void RectTransform::applyNow() {
    // Objects at the top of a UI tree are placed by their own transform.
    if (RectTransform* parent = parentRect()) applyPlacement(parent->rect());
}

// False without a root canvas, in which case `out` is left untouched.
bool RectTransform::worldCorners(Vec2 out[4]) const {
    Canvas* canvas = rootCanvas();
    return canvas && canvas->screenCorners(transform(), rect(), out);
}

std::optional<Vec2> RectTransform::screenPosition() const {
    Canvas* canvas = rootCanvas();
    if (!canvas) return std::nullopt;
    Vec3 world = transform().position();
    // In overlay mode world x and y already are screen pixels, so no camera is needed.
    if (canvas->renderMode == Canvas::RenderMode::ScreenSpaceOverlay) return Vec2(world);
    const Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    Vec3 screen = camera->worldToScreenPoint(world);
    if (screen.z <= kMinDepth) return std::nullopt;
    return Vec2(screen);
}

void RectTransform::setScreenPosition(Vec2 screen) {
    if (RectTransform* parent = parentRect()) {
        if (auto local = parent->screenToLocal(screen)) {
            Rect parentRect = parent->rect();
            adoptTransformMove(parentRect);
            // Both points are in the parent's local space, so their difference is the anchored
            // position: local x 30 with the reference at -100 gives 130. If the screen point has
            // no local counterpart, nothing moves.
            setPlacement(_anchorMin, _anchorMax, *local - anchorReference(parentRect), _sizeDelta);
        }
        return;
    }
    Vec3 p = transform().position();
    transform().setPosition({screen.x, screen.y, p.z});
}

std::optional<Vec2> RectTransform::screenToLocal(Vec2 screen) const {
    Canvas* canvas = rootCanvas();
    if (!canvas) return std::nullopt;
    // Outside world space the ray starts at the pixel and runs straight along z.
    Ray ray{{screen.x, screen.y, 0}, {0, 0, 1}};
    if (canvas->renderMode == Canvas::RenderMode::WorldSpace) {
        const Camera* camera = Camera::main();
        if (!camera) return std::nullopt;
        ray = camera->screenPointToRay(screen);
    }
    Vec3 planePoint = transform().position();
    Vec3 normal = transform().forward();
    float facing = glm::dot(ray.direction, normal);
    // A rectangle seen edge-on has no usable intersection, and dividing by a value near zero would
    // throw the point far away.
    if (std::abs(facing) < 1e-6f) return std::nullopt;
    float distance = glm::dot(planePoint - ray.origin, normal) / facing;
    // In world space a negative distance lies behind the ray's start. The other modes accept it,
    // since a rectangle there may have a negative z.
    if (canvas->renderMode == Canvas::RenderMode::WorldSpace && distance < 0) return std::nullopt;
    return Vec2(transform().inverseTransformPoint(ray.at(distance)));
}

// Members are bound directly, not through the setters, so loading leaves the transform alone until
// the placement is next applied.
void RectTransform::bindFields(engine::FieldBinder<RectTransform>& fields) {
    fields.field("anchorMin", &RectTransform::_anchorMin)
        .field("anchorMax", &RectTransform::_anchorMax)
        .field("pivot", &RectTransform::_pivot)
        .field("anchoredPosition", &RectTransform::_anchoredPosition)
        .field("sizeDelta", &RectTransform::_sizeDelta);
}

}  // namespace engine
