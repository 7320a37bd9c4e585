/*
 * Turns queued raw events into input state that holds still for a frame. The queue functions only
 * append; beginFrame drops the last frame's edges, replays the queue in order into buttons, keys,
 * wheel and fingers, then derives the touches from the fingers. Queries read those results until
 * the next beginFrame, so it has to run before a frame's readers.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace engine {
namespace {
Input* gCurrent = nullptr;
bool has(const std::vector<int>& v, int k) {
    return std::find(v.begin(), v.end(), k) != v.end();
}
}  // namespace

// Remembers the input it displaces, so that the destructor can make that one current again.
Input::Input() : _previous(gCurrent) {
    gCurrent = this;
}
Input::~Input() {
    if (gCurrent == this) gCurrent = _previous;
}
Input* Input::current() {
    return gCurrent;
}

bool Input::keyDown(Key k) const {
    return has(_keysDown, int(k));
}
bool Input::keyHeld(Key k) const {
    return has(_keysHeld, int(k));
}
bool Input::keyUp(Key k) const {
    return has(_keysUp, int(k));
}

void Input::queuePointerMove(Vec2 position) {
    _queue.push_back({RawEvent::Move, position});
}
void Input::queuePointerButton(PointerButton b, bool down) {
    _queue.push_back({RawEvent::Button, {0, 0}, int(b), down});
}
void Input::queueWheel(float amount) {
    _queue.push_back({RawEvent::Wheel, {0, 0}, 0, false, amount});
}
void Input::queueKey(Key k, bool down) {
    _queue.push_back({RawEvent::Key, {0, 0}, int(k), down});
}
void Input::queueTouch(int fingerId, Vec2 position, bool down) {
    _queue.push_back({RawEvent::Finger, position, fingerId, down});
}

// Adds a finger on its first press and updates it afterwards; lifting an unknown finger does
// nothing. A lifted finger stays in the list with `down` false, so that beginFrame can still
// report it as Ended.
void Input::setFinger(int id, Vec2 position, bool down) {
    auto it = std::find_if(_fingers.begin(), _fingers.end(), [&](const Finger& f) { return f.id == id; });
    if (it == _fingers.end()) {
        if (down) _fingers.push_back({id, position, position, true, true});
        return;
    }
    it->position = position;
    it->down = down;
}

void Input::beginFrame() {
    for (auto& b : _buttons) b.down = b.up = false;
    _keysDown.clear();
    _keysUp.clear();
    _wheel = 0;
    Vec2 before = _pointer;

    // Touches lifted last frame are gone now.
    std::erase_if(_fingers, [](const Finger& f) { return !f.down; });
    // Positions are saved after the lifted fingers are erased and before events are applied. New
    // fingers are appended behind the old ones, so index i means the same finger in both lists.
    _lastPositions.clear();
    for (auto& f : _fingers) {
        f.began = false;
        _lastPositions.push_back(f.position);
    }
    size_t previousFingers = _fingers.size();

    for (const RawEvent& e : _queue) {
        switch (e.kind) {
            case RawEvent::Move:
                _pointer = e.position;
                if (_buttons[0].held || _buttons[0].down) setFinger(0, e.position, true);
                break;
            case RawEvent::Button: {
                Button& b = _buttons[e.code];
                // Edges are set only on a change, so a repeated press gives no second `down`. A
                // press and release queued in the same frame set both `down` and `up` and leave
                // `held` false.
                if (e.down && !b.held) b.down = true;
                if (!e.down && b.held) b.up = true;
                b.held = e.down;
                if (e.code == 0) setFinger(0, _pointer, e.down);
                break;
            }
            case RawEvent::Wheel:
                _wheel += e.amount;
                break;
            case RawEvent::Key:
                // Repeated presses of a held key are ignored, so keyDown is true only in the frame
                // it went down.
                if (e.down && !has(_keysHeld, e.code)) {
                    _keysHeld.push_back(e.code);
                    _keysDown.push_back(e.code);
                } else if (!e.down && has(_keysHeld, e.code)) {
                    std::erase(_keysHeld, e.code);
                    _keysUp.push_back(e.code);
                }
                break;
            case RawEvent::Finger:
                setFinger(e.code, e.position, e.down);
                break;
        }
    }
    _queue.clear();
    _pointerDelta = _pointer - before;

    _touches.clear();
    for (size_t i = 0; i < _fingers.size(); ++i) {
        const Finger& f = _fingers[i];
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        // A finger that went from (10, 5) to (14, 5) gets the delta (4, 0); one that began this
        // frame gets zero.
        Vec2 last = i < previousFingers && !f.began ? _lastPositions[i] : f.position;
        t.deltaPosition = f.position - last;
        if (f.began)
            t.phase = TouchPhase::Began;
        else if (!f.down)
            t.phase = TouchPhase::Ended;
        else
            t.phase = glm::length(t.deltaPosition) > 0 ? TouchPhase::Moved : TouchPhase::Stationary;
        _touches.push_back(t);
    }
}

}  // namespace engine
