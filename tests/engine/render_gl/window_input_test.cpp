/*
 * These tests feed hand-made SDL events to WindowInput and check what arrives in Input and
 * Application. Pointer, key and wheel events are queued, so a test must call input.beginFrame()
 * before it can read them, whereas focus and quit reach the application at once. The fixture's
 * window has two drawable pixels per window unit, so a missed scaling shows up in the positions.
 */
#include "engine/render_gl/window_input.h"
#include "engine/app/application.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A 400×300 window whose drawable is 800×600 pixels, as on a high-DPI screen.
struct WindowInputFixture : ::testing::Test {
    Application app;
    Input input;
    WindowInput window;
    WindowInputFixture() { window.setSizes({400, 300}, {800, 600}); }

    // The return value of handle() is dropped here; the size change test calls handle() itself
    // because it needs that result.
    void send(SDL_Event e) { window.handle(e, input, &app); }
    void mouseButton(Uint8 button, bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.x = x, e.button.y = y;
        send(e);
    }
    void mouseMove(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x, e.motion.y = y;
        send(e);
    }
    void key(SDL_Keycode code, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = code;
        e.key.repeat = repeat;
        send(e);
    }
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        send(e);
    }
};

TEST_F(WindowInputFixture, the_mouse_is_a_pointer_in_drawable_pixels_counted_from_the_bottom) {
    mouseMove(10, 20);
    input.beginFrame();
    // SDL counts y from the top in window units. Row 20 of 300 is 279 from the bottom, and
    // doubling gives 558.
    EXPECT_EQ(input.pointerPosition(), Vec2(20, (300 - 1 - 20) * 2));

    mouseButton(SDL_BUTTON_LEFT, true, 100, 0);
    input.beginFrame();
    EXPECT_TRUE(input.pointerDown());
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).position, Vec2(200, 598));

    mouseButton(SDL_BUTTON_LEFT, false, 100, 0);
    mouseButton(SDL_BUTTON_RIGHT, true, 100, 0);
    input.beginFrame();
    EXPECT_TRUE(input.pointerUp());
    EXPECT_TRUE(input.pointerDown(PointerButton::Secondary));
}

// Window point (250, 100) becomes drawable (500, 398), and its mirror image through the centre
// (400, 300) is (300, 202). Moving to (300, 50) gives (600, 498) and (200, 102), so the two
// touches draw apart from about 280 to about 563 pixels.
TEST_F(WindowInputFixture, control_and_the_primary_button_make_a_pinch_mirrored_through_the_centre) {
    key(SDLK_LCTRL, true);
    mouseButton(SDL_BUTTON_LEFT, true, 250, 100);
    input.beginFrame();
    EXPECT_FALSE(input.pointerHeld()) << "the gesture is not also a tap";
    ASSERT_EQ(input.touchCount(), 2);
    Vec2 a = input.touch(0).position, b = input.touch(1).position;
    EXPECT_EQ((a + b) * 0.5f, Vec2(400, 300));
    float before = glm::distance(a, b);

    mouseMove(300, 50);
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.touch(1).phase, TouchPhase::Moved);
    EXPECT_GT(glm::distance(input.touch(0).position, input.touch(1).position), before);

    // Letting go of Control ends the pinch although the button is still down. The later button
    // release must then stay silent, or it would look like the end of a tap.
    key(SDLK_LCTRL, false);
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.touch(1).phase, TouchPhase::Ended);
    EXPECT_FALSE(window.pinching());

    mouseButton(SDL_BUTTON_LEFT, false, 300, 50);
    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.pointerUp()) << "the release ends no tap that never began";
}

TEST_F(WindowInputFixture, keys_map_to_engine_keys_and_repeats_are_ignored) {
    key(SDLK_a, true);
    key(SDLK_F1, true);
    key(SDLK_RETURN, true);
    // F12 has no engine key and maps to Key::None; sending it along with the others checks that
    // such a press does not disturb them.
    key(SDLK_F12, true);
    input.beginFrame();
    EXPECT_TRUE(input.keyDown(Key('a')));
    EXPECT_TRUE(input.keyDown(Key::F1));
    EXPECT_TRUE(input.keyDown(Key::Return));

    // The repeat arrives in the same frame as the release, so keyDown() would be true here if a
    // repeat counted as a new press.
    key(SDLK_a, true, true);
    key(SDLK_a, false);
    input.beginFrame();
    EXPECT_FALSE(input.keyDown(Key('a')));
    EXPECT_TRUE(input.keyUp(Key('a')));
    EXPECT_EQ(keyFromSdl(SDLK_RSHIFT), Key::Shift);
    EXPECT_EQ(keyFromSdl(SDLK_7), Key('7'));
    EXPECT_EQ(keyFromSdl(SDLK_F12), Key::None);
}

TEST_F(WindowInputFixture, the_wheel_counts_notches_the_natural_way_up) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 2;
    send(e);
    // The event is reused, so its type stays as set. A flipped wheel reports the opposite sign,
    // which makes the sum 2 - 1 = 1.
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    e.wheel.y = 1;
    send(e);
    input.beginFrame();
    EXPECT_FLOAT_EQ(input.wheel(), 1);
}

TEST_F(WindowInputFixture, focus_and_quit_reach_the_application) {
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(app.focused());
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(app.focused());
    SDL_Event e{};
    e.type = SDL_QUIT;
    send(e);
    EXPECT_TRUE(app.quitRequested());
}

TEST_F(WindowInputFixture, a_size_change_is_reported_to_the_window) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // A true result means that the drawable size may have changed. Other window events, such as a
    // move, return false.
    EXPECT_TRUE(window.handle(e, input, &app));
    e.window.event = SDL_WINDOWEVENT_MOVED;
    EXPECT_FALSE(window.handle(e, input, &app));
}

}  // namespace
}  // namespace engine
