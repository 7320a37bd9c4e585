#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle whose anchors follow the
// value, and set by pressing or dragging along the slider when it is interactable.

#include "engine/enum_table/enum_table.h"
#include "engine/assets/field_binder.h"
#include "engine/event/event.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

class Slider : public Selectable, public DragHandler {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<Slider>& fields);
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Handle<RectTransform> fillRect;  // its anchors span the filled part of its parent
    Direction direction = Direction::LeftToRight;
    Event<float> onValueChanged;

    float minValue() const { return _min; }
    float maxValue() const { return _max; }
    void setRange(float min, float max);
    bool wholeNumbers() const { return _wholeNumbers; }
    void setWholeNumbers(bool whole);

    float value() const { return _value; }
    // Clamps (and rounds with whole numbers); raises onValueChanged when the value changes.
    void setValue(float value);
    // Like setValue, without raising onValueChanged.
    void setValueWithoutNotify(float value);
    float normalizedValue() const;
    void setNormalizedValue(float t) { setValue(lerp(_min, _max, clamp01(t))); }

    void onCreate() override;
    void onPointerDown(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;

private:
    float clampValue(float v) const;
    void refreshFill();
    void setFromPointer(Vec2 screen);

    float _min = 0, _max = 1, _value = 0;
    bool _wholeNumbers = false;
};

constexpr auto enumTable(Slider::Direction) {
    return engine::makeEnumTable<Slider::Direction>(
        "SliderDirection", {
        {"LeftToRight", Slider::Direction::LeftToRight},
        {"RightToLeft", Slider::Direction::RightToLeft},
        {"BottomToTop", Slider::Direction::BottomToTop},
        {"TopToBottom", Slider::Direction::TopToBottom}});
}

}  // namespace engine
