/*
 * Translates single SDL events into calls on Input and Application. Mouse positions go through
 * toScreen and keys through keyFromSdl before they are queued, and a true result from handle asks
 * the caller to measure the window and call setSizes, on which the position math depends. Pinch
 * state lasts across events: a left press with Control sets it, mouse moves then drive both
 * fingers, and endPinch clears it.
 */
#include "engine/render_gl/window_input.h"

namespace engine {

// Letters and digits are cast straight across, which needs Key to use SDL's codes for them. Left
// and right Shift, left and right Control, and Return and keypad Enter each merge into one key.
Key keyFromSdl(SDL_Keycode code) {
    if ((code >= SDLK_a && code <= SDLK_z) || (code >= SDLK_0 && code <= SDLK_9)) return Key(code);
    switch (code) {
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Key::Shift;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return Key::Control;
        case SDLK_F1:
            return Key::F1;
        case SDLK_F2:
            return Key::F2;
        case SDLK_F3:
            return Key::F3;
        case SDLK_F4:
            return Key::F4;
        default:
            return Key::None;
    }
}

void WindowInput::setSizes(Vec2 windowSize, Vec2 drawableSize) {
    // At least 1 each way, so that toScreen never divides by zero.
    _windowSize = glm::max(windowSize, Vec2(1, 1));
    _drawableSize = glm::max(drawableSize, Vec2(1, 1));
}

// With an 800x600 window and a 1600x1200 drawable the scale is 2: the top row y = 0 gives (600 - 1
// - 0) * 2 = 1198, and the bottom row y = 599 gives 0.
Vec2 WindowInput::toScreen(int x, int y) const {
    Vec2 scale = _drawableSize / _windowSize;
    return {float(x) * scale.x, (_windowSize.y - 1.f - float(y)) * scale.y};
}

// Finger 1 is the point reflection of finger 0: in an 800x600 drawable, (500, 300) is mirrored to
// (300, 300).
void WindowInput::movePinch(Input& input, Vec2 position, bool down) {
    Vec2 centre = _drawableSize * 0.5f;
    input.queueTouch(0, position, down);
    input.queueTouch(1, centre * 2.f - position, down);
}

// Lifts both fingers at the last known pointer position, since a key or focus event carries none.
// Does nothing when no pinch is under way.
void WindowInput::endPinch(Input& input) {
    if (!_pinching) return;
    _pinching = false;
    movePinch(input, _pointer, false);
}

bool WindowInput::handle(const SDL_Event& e, Input& input, Application* app) {
    switch (e.type) {
        case SDL_MOUSEMOTION: {
            Vec2 p = toScreen(e.motion.x, e.motion.y);
            _pointer = p;
            input.queuePointerMove(p);
            if (_pinching) movePinch(input, p, true);
            return false;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            Vec2 p = toScreen(e.button.x, e.button.y);
            _pointer = p;
            // The move is queued ahead of the button, so the press or release follows its own
            // position.
            input.queuePointerMove(p);
            if (e.button.button == SDL_BUTTON_LEFT) {
                // SDL's modifier state also covers a Control press that never reached handle.
                if (down && (_controlHeld || (SDL_GetModState() & KMOD_CTRL))) {
                    _pinching = true;
                    movePinch(input, p, true);
                } else if (!down && _pinching) {
                    // The press that began the pinch queued no primary button, so its release
                    // lifts the fingers instead.
                    endPinch(input);
                } else {
                    input.queuePointerButton(PointerButton::Primary, down);
                }
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                input.queuePointerButton(PointerButton::Secondary, down);
            } else if (e.button.button == SDL_BUTTON_MIDDLE) {
                input.queuePointerButton(PointerButton::Middle, down);
            }
            return false;
        }
        case SDL_MOUSEWHEEL: {
            float amount = float(e.wheel.y);
            // SDL reports reversed scrolling with this flag; negating undoes it, so a flipped 1 is
            // queued as -1.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) amount = -amount;
            input.queueWheel(amount);
            return false;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so a held key is queued as one press.
            if (e.key.repeat) return false;
            bool down = e.type == SDL_KEYDOWN;
            Key key = keyFromSdl(e.key.keysym.sym);
            if (key == Key::Control) {
                _controlHeld = down;
                if (!down) endPinch(input);
            }
            if (key != Key::None) input.queueKey(key, down);
            return false;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (app) app->setFocused(true);
                    return false;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // The release may never arrive once focus is gone, so the fingers are lifted
                    // now.
                    endPinch(input);
                    if (app) app->setFocused(false);
                    return false;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    return true;
                default:
                    return false;
            }
        case SDL_QUIT:
            if (app) app->quit();
            return false;
        default:
            return false;
    }
}

}  // namespace engine
