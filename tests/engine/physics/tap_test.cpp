/*
 * Feeds pointer events through Input into the tap handling of PhysicsWorld and counts how often a
 * TapTarget reports a tap. The helpers queue their events and then run one frame, so a press and
 * its release normally fall in different frames. A tap needs a press and a release on the target,
 * without a drag between them.
 */
#include "physics_fixture.h"

#include "engine/physics/tap_target.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

// A camera at the origin looking along +z at a box 10 units away; the box covers the
// middle of the 800 x 600 screen.
struct TapTest : PhysicsFixture {
    Input input;
    TapTarget* target = nullptr;
    int taps = 0;
    bool overUi = false;
    // Declared after taps, so it is destroyed before the counter its callback writes to.
    ScopedConnection tapped;

    TapTest() {
        Screen::setSize(800, 600);
        GameObject& cam = world.createObject("Camera");
        cam.setTag("MainCamera");
        cam.addComponent<Camera>();
        auto& box = collider<BoxCollider>("Chest", {0, 0, 10});
        box.size = {2, 2, 2};
        target = &box.gameObject().addComponent<TapTarget>();
        tapped = target->onTapped.connect([this] { ++taps; });
        // Asks for the flag through this, so a test can flip overUi between frames.
        physics.taps().pointerOverUi = [this] { return overUi; };
    }
    void frame() {
        // Must come before process, which works on the events queued for this frame.
        input.beginFrame();
        physics.taps().process(input, physics);
    }
    void press(Vec2 at) {
        input.queuePointerMove(at);
        input.queuePointerButton(PointerButton::Primary, true);
        frame();
    }
    void move(Vec2 at) {
        input.queuePointerMove(at);
        frame();
    }
    void release(Vec2 at) {
        input.queuePointerMove(at);
        input.queuePointerButton(PointerButton::Primary, false);
        frame();
    }
};

TEST_F(TapTest, APressAndReleaseOnAColliderTapsIt) {
    press({400, 300});
    EXPECT_EQ(taps, 0);
    // A shift of (4, 2), about 4.5 pixels, is still small enough for a tap.
    move({404, 302});
    release({404, 302});
    EXPECT_EQ(taps, 1);
}

TEST_F(TapTest, APressAndReleaseInOneFrameTaps) {
    input.queuePointerMove({400, 300});
    input.queuePointerButton(PointerButton::Primary, true);
    // Both changes reach process in one call, so looking only at the button's final state would
    // miss the tap.
    input.queuePointerButton(PointerButton::Primary, false);
    frame();
    EXPECT_EQ(taps, 1);
}

TEST_F(TapTest, ADragIsNoTapEvenWhenItComesBack) {
    press({400, 300});
    move({440, 300});
    // Start and end are now the same; the 40 pixel excursion has to be remembered to rule out the
    // tap.
    move({400, 300});
    release({400, 300});
    EXPECT_EQ(taps, 0);
}

TEST_F(TapTest, PressingOverTheUiOrReleasingOffTheColliderIsNoTap) {
    overUi = true;
    press({400, 300});
    // The release is clear of the UI, so only the place of the press can prevent the tap.
    overUi = false;
    release({400, 300});
    EXPECT_EQ(taps, 0);

    press({20, 20});
    release({400, 300});
    EXPECT_EQ(taps, 0) << "pressed on nothing";
}

TEST_F(TapTest, ATapOnAChildColliderReachesTheTargetAbove) {
    GameObject& lid = world.createObject("Lid", &target->gameObject());
    // The lid's centre is at z = 8.5 and its front at 8, before the box's face at 9. The ray
    // therefore meets the lid, which has no TapTarget of its own.
    lid.transform().setLocalPosition({0, 0, -1.5f});
    lid.addComponent<SphereCollider>().radius = 0.5f;
    press({400, 300});
    release({400, 300});
    EXPECT_EQ(taps, 1);
}

TEST_F(TapTest, ADisabledTargetIsNotTapped) {
    // The collider stays enabled and is still there to be hit; only the target is off.
    target->setEnabled(false);
    press({400, 300});
    release({400, 300});
    EXPECT_EQ(taps, 0);
}

}  // namespace
}  // namespace engine
