#pragma once
// Pointer, touch, key and wheel state of the current frame. The window (or a script, in
// tests and headless runs) queues raw events at any time; beginFrame() turns the queue into
// this frame's state, so every reader in a frame sees the same answers.
//
// The mouse acts as touch 0 while its primary button is held; two-finger gestures come from
// queueTouch (the window simulates them with a modifier key).

#include "engine/math/math.h"

#include <vector>

namespace engine {

enum class PointerButton { Primary = 0, Secondary = 1, Middle = 2 };
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Printable keys use their lower-case character; the rest have names.
enum class Key : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Left = 1000,
    Right,
    Up,
    Down,
    Shift,
    Control,
    F1,
    F2,
    F3,
    F4,
};

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};
    Vec2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    // The input made last and not yet deleted (components poll it).
    static Input* current();

    // Queries for this frame. Positions are in screen pixels, origin at the bottom left.
    bool pointerDown(PointerButton b = PointerButton::Primary) const { return _buttons[int(b)].down; }
    bool pointerHeld(PointerButton b = PointerButton::Primary) const { return _buttons[int(b)].held; }
    bool pointerUp(PointerButton b = PointerButton::Primary) const { return _buttons[int(b)].up; }
    Vec2 pointerPosition() const { return _pointer; }
    Vec2 pointerDelta() const { return _pointerDelta; }
    float wheel() const { return _wheel; }
    int touchCount() const { return int(_touches.size()); }
    const Touch& touch(int index) const { return _touches[size_t(index)]; }
    bool keyDown(Key k) const;
    bool keyHeld(Key k) const;
    bool keyUp(Key k) const;

    // Raw events, applied at the next beginFrame in the order queued.
    void queuePointerMove(Vec2 position);
    void queuePointerButton(PointerButton b, bool down);
    void queueWheel(float amount);
    void queueKey(Key k, bool down);
    // A finger of a multi-touch gesture; `down` false lifts it.
    void queueTouch(int fingerId, Vec2 position, bool down);

    void beginFrame();

private:
    struct Button {
        bool down = false, held = false, up = false;
    };
    struct RawEvent {
        enum Kind { Move, Button, Wheel, Key, Finger } kind;
        Vec2 position{0, 0};
        int code = 0;
        bool down = false;
        float amount = 0;
    };
    struct Finger {
        int id;
        Vec2 position;
        Vec2 start;
        bool down;
        bool began;
    };

    void setFinger(int id, Vec2 position, bool down);

    std::vector<RawEvent> _queue;
    Button _buttons[3];
    Vec2 _pointer{0, 0};
    Vec2 _pointerDelta{0, 0};
    float _wheel = 0;
    std::vector<Touch> _touches;
    std::vector<Finger> _fingers;      // fingers touching now, with the window's mouse as finger 0
    std::vector<Vec2> _lastPositions;  // kept to reuse its storage every frame
    std::vector<int> _keysHeld, _keysDown, _keysUp;
    Input* _previous = nullptr;
};

}  // namespace engine
