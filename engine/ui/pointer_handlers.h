#pragma once
// Interfaces a component implements to receive pointer events from the EventSystem. Events go
// to the first object, from the one hit upwards, that has a handler of the kind.

#include "engine/math/math.h"

namespace engine {

struct PointerEvent {
    int pointerId = 0;    // the touch's finger id; the mouse is finger 0
    Vec2 position{0, 0};  // screen pixels
    Vec2 delta{0, 0};     // movement since the last event of this pointer
    Vec2 pressPosition{0, 0};
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEvent& event) = 0;
};

// Sent to the object that received the press, wherever the pointer is released.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(const PointerEvent& event) = 0;
};

// A press and a release over the same object.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEvent& event) = 0;
};

// A press that moved further than the event system's drag threshold.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent& event) = 0;
    virtual void onEndDrag(const PointerEvent&) {}
};

}  // namespace engine
