#pragma once
// Turns a press and release of the primary pointer into a swipe: releases closer than
// `minSwipeDistance` screen pixels to their press are taps and ignored; otherwise the larger
// of the horizontal and vertical movement decides the direction (vertical on a tie).
// Nothing is tracked while the stage tutorial forbids changing rooms.

#include "engine/assets/field_binder.h"
#include "engine/event/event.h"
#include "engine/math/math.h"
#include "engine/object/component.h"

namespace game {

enum class SwipeDirection : int {
    Right = 0,
    Left = 1,
    Up = 2,
    Down = 3,
};

class SwipeDetector : public engine::Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<SwipeDetector>& fields);
    engine::Event<SwipeDirection> onSwipe;
    engine::Vec2 startTouchPosition{0, 0};  // screen pixels, origin bottom left
    engine::Vec2 endTouchPosition{0, 0};
    float minSwipeDistance = 50;

    // Raises onSwipe for the movement from startTouchPosition to endTouchPosition, if long enough.
    void Evaluate();

    void onUpdate() override;

private:
    bool _pressTracked = false;  // the current press began while swipes were allowed
};

}  // namespace game
