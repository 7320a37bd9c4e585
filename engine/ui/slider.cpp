/*
 * Keeps a number within a range and mirrors it in the anchors of a fill rectangle. The stored
 * value is written in one place, setValueWithoutNotify, which clamps it and then moves the fill;
 * setValue wraps that and raises the event. Presses and drags are turned into a fraction of the
 * track by setFromPointer and reach setValue through setNormalizedValue.
 */
#include "engine/ui/slider.h"

#include "engine/assets/field_list.h"
#include "engine/assets/enum_names.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/object/game_object.h"

#include <cmath>

namespace engine {

void Slider::onCreate() {
    Selectable::onCreate();
    // Data binds the fill rect after the value, so this is the call that first brings the fill in
    // line with a loaded value.
    refreshFill();
}

void Slider::setRange(float min, float max) {
    _min = min;
    _max = max;
    // Passing the old value through again pulls it into the new range: 8 becomes 5 when 0..10
    // shrinks to 0..5. Even an unchanged value needs this, since its fraction of the range, and so
    // the fill, may differ.
    setValue(_value);
}

void Slider::setWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    setValue(_value);
}

float Slider::clampValue(float v) const {
    // std::clamp needs its bounds in order, and the range may be given reversed.
    float lo = std::min(_min, _max), hi = std::max(_min, _max);
    v = std::clamp(v, lo, hi);
    return _wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float value) {
    float before = _value;
    setValueWithoutNotify(value);
    // Compares what was stored, not what was asked for: at a maximum of 1, asking for 5 raises
    // nothing.
    if (_value != before) onValueChanged.invoke(_value);
}

void Slider::setValueWithoutNotify(float value) {
    // NaN would pass through the clamp, and as it never equals itself each later comparison would
    // count as a change.
    if (std::isnan(value)) return;
    _value = clampValue(value);
    refreshFill();
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero. A reversed range works: in 10..0 the value 7.5 gives -2.5
    // / -10 = 0.25.
    return _min == _max ? 0.f : clamp01((_value - _min) / (_max - _min));
}

void Slider::refreshFill() {
    RectTransform* fill = fillRect.get();
    if (!fill) return;
    float t = normalizedValue();
    // Starts from the present anchors so the axis across the direction keeps its own.
    Vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
    switch (direction) {
        case Direction::LeftToRight:
            lo.x = 0, hi.x = t;
            break;
        case Direction::RightToLeft:
            // At t = 0.25 the fill spans 0.75 to 1, growing from the right edge.
            lo.x = 1 - t, hi.x = 1;
            break;
        case Direction::BottomToTop:
            lo.y = 0, hi.y = t;
            break;
        case Direction::TopToBottom:
            lo.y = 1 - t, hi.y = 1;
            break;
    }
    fill->setAnchors(lo, hi);
}

void Slider::setFromPointer(Vec2 screen) {
    // The fill's parent is the track the value runs along; without a fill, the slider itself.
    RectTransform* track = fillRect ? fillRect->parentRect() : nullptr;
    if (!track) track = getComponent<RectTransform>();
    if (!track) return;
    auto local = track->screenToLocal(screen);
    if (!local) return;
    // Both this rectangle and the local point are measured from the pivot, so they compare
    // directly: in a track from -100 to 100, a point at 50 gives 0.75.
    Rect r = track->rect();
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    float t = horizontal ? inverseLerp(r.min.x, r.max.x, local->x) : inverseLerp(r.min.y, r.max.y, local->y);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    setNormalizedValue(t);
}

void Slider::onPointerDown(const PointerEvent& event) {
    Selectable::onPointerDown(event);
    if (isInteractable()) setFromPointer(event.position);
}

void Slider::onDrag(const PointerEvent& event) {
    // Asked again on each drag event, so a slider disabled in the middle of a drag stops following
    // the pointer.
    if (isInteractable()) setFromPointer(event.position);
}

void Slider::bindFields(FieldBinder<Slider>& fields) {
    bindSelectableFields(fields);
    // The range comes before the value, so a clone clamps its value into its own range; the
    // fill rect comes last, so filling in a clone never moves the original's fill.
    fields.field("direction", &Slider::direction)
        .property("minValue", &Slider::minValue, [](Slider& s, float v) { s.setRange(v, s.maxValue()); })
        .property("maxValue", &Slider::maxValue, [](Slider& s, float v) { s.setRange(s.minValue(), v); })
        .property("wholeNumbers", &Slider::wholeNumbers, &Slider::setWholeNumbers)
        .property("value", &Slider::value, &Slider::setValueWithoutNotify)
        .field("fillRect", &Slider::fillRect);
}

}  // namespace engine
