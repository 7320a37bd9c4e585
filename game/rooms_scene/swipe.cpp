/*
 * Follows a press over the frames: the press stores its start, the release stores its end, and
 * Evaluate turns the two points into a direction for onSwipe. A press is dropped as soon as the
 * gate forbids room changes.
 */
#include "game/rooms_scene/swipe.h"

#include "engine/assets/field_list.h"
#include "engine/assets/record_types.h"
#include "engine/input/input.h"
#include "game/rooms_scene/room_change_gate.h"

#include <cmath>

namespace game {

void SwipeDetector::onUpdate() {
    if (!RoomChangeGate::canChangeIndex()) {
        _pressTracked = false;
        return;
    }
    const engine::Input* input = engine::Input::current();
    if (!input) return;
    if (input->pointerDown()) {
        startTouchPosition = input->pointerPosition();
        _pressTracked = true;
    }
    // Not an else branch, so a press and release reported in the same frame are both handled,
    // start first.
    if (input->pointerUp()) {
        endTouchPosition = input->pointerPosition();
        // A press that began while swipes were forbidden has no start of its own.
        if (_pressTracked) Evaluate();
        _pressTracked = false;
    }
}

void SwipeDetector::Evaluate() {
    const engine::Vec2 delta = endTouchPosition - startTouchPosition;
    const float distance = glm::length(delta);
    // The second test prevents a division by zero when minSwipeDistance is 0 and the pointer did
    // not move.
    if (distance < minSwipeDistance || !(distance > 0)) return;
    const engine::Vec2 d = delta / distance;
    SwipeDirection direction;
    // A movement of (-80, 60) has length 100 and gives d = (-0.8, 0.6), so it is Left.
    if (std::abs(d.x) > std::abs(d.y))
        direction = d.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
    else
        direction = d.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
    onSwipe.invoke(direction);
}

void SwipeDetector::bindFields(engine::FieldBinder<SwipeDetector>& fields) {
    fields.field("minSwipeDistance", &SwipeDetector::minSwipeDistance);
}

}  // namespace game
