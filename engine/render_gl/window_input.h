#pragma once
// Turns SDL window events into engine input, focus and quit. SDL counts y down from the top
// of the window; screen positions count up from the bottom in drawable pixels.
//
// Holding Control while pressing the primary button starts a simulated two-finger gesture:
// finger 0 follows the mouse and finger 1 mirrors it through the window's centre, so moving
// towards or away from the centre pinches. Releasing the button or Control lifts both.

#include "engine/app/application.h"
#include "engine/input/input.h"
#include "engine/math/math.h"

#include <SDL.h>

namespace engine {

// The engine key for an SDL key code, Key::None for keys the engine has no name for.
Key keyFromSdl(SDL_Keycode code);

class WindowInput {
public:
    // The window's size in SDL coordinates and in drawable pixels (they differ on high-DPI screens).
    void setSizes(Vec2 windowSize, Vec2 drawableSize);
    // Applies one event; `app` may be null. Returns true when the window changed size.
    bool handle(const SDL_Event& event, Input& input, Application* app);

    bool pinching() const { return _pinching; }

private:
    Vec2 toScreen(int x, int y) const;
    void movePinch(Input& input, Vec2 position, bool down);
    void endPinch(Input& input);

    Vec2 _windowSize{1, 1};
    Vec2 _drawableSize{1, 1};
    Vec2 _pointer{0, 0};
    bool _controlHeld = false;
    bool _pinching = false;
};

}  // namespace engine
