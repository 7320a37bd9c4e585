/*
 * Queues raw input events, starts a frame, and checks what the frame reports. Queued events take
 * effect at beginFrame, which also clears the down, up and wheel values of the frame before, so
 * the order is queue, begin, read. The script test puts a timed list of events in front of the
 * same queue.
 */
#include "engine/input/input.h"
#include "engine/input/input_script.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Input, PressAndReleaseAreSeenForOneFrameEachAndHeldBetween) {
    Input in;
    in.queuePointerMove({10, 20});
    in.queuePointerButton(PointerButton::Primary, true);
    in.beginFrame();
    EXPECT_TRUE(in.pointerDown());
    EXPECT_TRUE(in.pointerHeld());
    EXPECT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);

    in.queuePointerMove({30, 20});
    in.beginFrame();
    EXPECT_FALSE(in.pointerDown());
    EXPECT_TRUE(in.pointerHeld());
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
    // The movement is measured against the previous frame's position: 30 - 10 = 20 along x.
    EXPECT_EQ(in.touch(0).deltaPosition, Vec2(20, 0));
    EXPECT_EQ(in.pointerDelta(), Vec2(20, 0));

    in.queuePointerButton(PointerButton::Primary, false);
    in.beginFrame();
    EXPECT_TRUE(in.pointerUp());
    EXPECT_FALSE(in.pointerHeld());
    // A released touch stays listed for this one frame so that its end can be seen; the next frame
    // drops it.
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);

    in.beginFrame();
    EXPECT_FALSE(in.pointerUp());
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, AClickWithinOneFrameReportsDownAndUp) {
    Input in;
    in.queuePointerButton(PointerButton::Primary, true);
    in.queuePointerButton(PointerButton::Primary, false);
    in.beginFrame();
    // Both edges are kept although the button is already up again when the frame begins; looking
    // at the final state alone would lose the click.
    EXPECT_TRUE(in.pointerDown());
    EXPECT_TRUE(in.pointerUp());
    EXPECT_FALSE(in.pointerHeld());
}

TEST(Input, TwoFingersGiveTwoTouchesWithTheirOwnMovement) {
    Input in;
    in.queueTouch(0, {100, 100}, true);
    in.queueTouch(1, {200, 100}, true);
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 2);
    in.queueTouch(0, {90, 100}, true);
    in.queueTouch(1, {210, 100}, true);
    in.beginFrame();
    // Each finger is compared with its own last position: 90 - 100 and 210 - 200.
    EXPECT_EQ(in.touch(0).deltaPosition, Vec2(-10, 0));
    EXPECT_EQ(in.touch(1).deltaPosition, Vec2(10, 0));
    EXPECT_EQ(in.touch(1).fingerId, 1);
}

TEST(Input, KeysAndWheelAreSeenInTheirFrame) {
    Input in;
    in.queueKey(Key::Escape, true);
    in.queueWheel(2.5f);
    in.beginFrame();
    EXPECT_TRUE(in.keyDown(Key::Escape));
    EXPECT_TRUE(in.keyHeld(Key::Escape));
    EXPECT_EQ(in.wheel(), 2.5f);
    in.queueKey(Key::Escape, false);
    in.beginFrame();
    EXPECT_TRUE(in.keyUp(Key::Escape));
    EXPECT_FALSE(in.keyHeld(Key::Escape));
    EXPECT_EQ(in.wheel(), 0.f);
}

TEST(InputScript, ADragFeedsMovesInTimeOrder) {
    Input in;
    InputScript script;
    // Starts at second 1.0 and lasts 0.2 s in four moves, so it ends at 1.2.
    script.drag(1.0, {400, 300}, {100, 300}, 0.2, 4);
    script.feed(in, 0.5);
    in.beginFrame();
    EXPECT_FALSE(in.pointerHeld());
    script.feed(in, 1.0);
    in.beginFrame();
    EXPECT_TRUE(in.pointerDown());
    // Halfway through the drag: 400 - 300 * 0.5 = 250.
    script.feed(in, 1.1);
    in.beginFrame();
    EXPECT_EQ(in.pointerPosition(), Vec2(250, 300));
    // Well past the end, so the remaining moves and the release are all fed before one frame.
    script.feed(in, 2.0);
    in.beginFrame();
    EXPECT_TRUE(in.pointerUp());
    EXPECT_EQ(in.pointerPosition(), Vec2(100, 300));
    EXPECT_TRUE(script.finished());
}

}  // namespace
}  // namespace engine
