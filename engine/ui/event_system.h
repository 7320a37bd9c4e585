#pragma once
// Routes pointers (the mouse and every touch) to the UI. Call process() once a frame in the
// input phase, after Input::beginFrame:
//
//   EventSystem events;
//   loop.addSystem(FramePhase::Input, "ui events", [&] { events.process(loop.input()); });
//
// Canvases are brought up to date here (Canvas::refreshIfChanged) before any pointer is routed.
// A pointer goes to the topmost raycast target under it whose canvas groups block raycasts;
// from that object upwards, the first object with a handler of each kind receives it. A click
// is a press and a release over the same object that did not turn into a drag. Routing
// allocates nothing once its pointer list has grown to the number of fingers used.

#include "engine/input/input.h"
#include "engine/object/handle.h"

#include <vector>

namespace engine {

class GameObject;

class EventSystem {
public:
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The event system made last and not yet deleted, or null.
    static EventSystem* current();

    float dragThreshold = 10;  // screen pixels a press moves before it becomes a drag

    void process(const Input& input);

    // The mouse pointer or any touch was over a blocking UI target at the last process().
    bool isPointerOverUI() const;
    bool isPointerOverUI(int fingerId) const;
    // The object of the topmost blocking raycast target at a screen point, or null, with the
    // canvases as laid out at their last refresh.
    GameObject* raycast(Vec2 screen) const;

private:
    struct Pointer {
        int id = 0;
        Handle<GameObject> press;  // receives up and click
        Handle<GameObject> drag;
        Vec2 pressPosition{0, 0};
        Vec2 lastPosition{0, 0};
        bool dragging = false;
        bool over = false;
        bool live = false;
    };

    Pointer& pointer(int id);
    void begin(Pointer& p, const Touch& t);
    void move(Pointer& p, const Touch& t);
    void end(Pointer& p, const Touch& t, bool canceled);

    std::vector<Pointer> _pointers;
    bool _mouseOver = false;
    EventSystem* _previous = nullptr;
};

}  // namespace engine
