/*
 * Checks which object receives a press, release, touch or drag when elements overlap, refuse
 * input, move apart or disappear. Input is queued on the fixture, and its frame hands it to the
 * event system before the world updates. Siblings created later are drawn over earlier ones and
 * are hit first, so the order in which a test builds its objects matters. Click counters and a
 * logging drag handler record what arrives.
 */
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_handlers.h"
#include "ui_fixture.h"

#include <string>
#include <vector>

namespace engine {
namespace {

// The handler captures this object's address, so a counter must stay where it was constructed. The
// connection is declared after the count and is therefore destroyed first, which ends the
// subscription while the count still exists.
struct Clicks {
    int count = 0;
    ScopedConnection connection;
    explicit Clicks(Button& b) : connection(b.onClick.connect([this] { ++count; })) {}
};

// A full-screen panel drawn over everything else on the canvas.
struct Overlay {
    Image* image;
    CanvasGroup* group;
};

struct PointerRouting : UiFixture {
    Overlay overlay() {
        RectTransform& rect = RectTransform::create(*root, "Overlay");
        rect.stretchToParent();
        return {&rect.gameObject().addComponent<Image>(), &rect.gameObject().addComponent<CanvasGroup>()};
    }
};

TEST_F(PointerRouting, AClickReachesAButtonBehindANonBlockingGroupButNotBehindABlockingOne) {
    Button& b = button("Play", {200, 200});
    Clicks clicks(b);
    // Created after the button, so it lies on top of it and covers the point being clicked.
    Overlay o = overlay();

    o.group->blocksRaycasts = false;
    click({200, 200});
    EXPECT_EQ(clicks.count, 1);

    o.group->blocksRaycasts = true;
    click({200, 200});
    EXPECT_EQ(clicks.count, 1);
    // The blocked click still landed on the overlay, so the pointer counts as over the UI even
    // though no button reacted.
    EXPECT_TRUE(events.isPointerOverUI());
}

TEST_F(PointerRouting, ANonInteractableButtonGetsNoClickAndStillBlocksWhatIsBehindIt) {
    Button& behind = button("Behind", {200, 200});
    Button& front = button("Front", {200, 200});
    Clicks behindClicks(behind), frontClicks(front);

    front.setInteractable(false);
    click({200, 200});
    EXPECT_EQ(frontClicks.count, 0);
    EXPECT_EQ(behindClicks.count, 0);

    // The button's own flag is restored so that the group alone makes it refuse clicks. Both ways
    // of disabling it must still stop the click from falling through to the button behind.
    front.setInteractable(true);
    front.gameObject().addComponent<CanvasGroup>().interactable = false;
    click({200, 200});
    EXPECT_EQ(frontClicks.count, 0);
    EXPECT_EQ(behindClicks.count, 0);
    EXPECT_FALSE(front.isInteractable());
}

TEST_F(PointerRouting, APressOnOneButtonAndAReleaseOnAnotherClicksNeither) {
    Button& a = button("A", {200, 200});
    Button& b = button("B", {500, 200});
    Clicks aClicks(a), bClicks(b);
    press({200, 200});
    EXPECT_TRUE(a.isPressed());
    input.queuePointerMove({500, 200});
    frame();
    release({500, 200});
    EXPECT_EQ(aClicks.count, 0);
    EXPECT_EQ(bClicks.count, 0);
    EXPECT_FALSE(a.isPressed());

    // A press that leaves and comes back still clicks.
    press({200, 200});
    input.queuePointerMove({500, 200});
    frame();
    release({210, 205});
    EXPECT_EQ(aClicks.count, 1);
}

TEST_F(PointerRouting, ATapPressedAndReleasedWithinOneFrameClicks) {
    Button& b = button("Quick", {300, 300});
    Clicks clicks(b);
    // Both button changes are queued before one frame, so reading just the final button state
    // would miss the tap. The second frame leaves room for late delivery, and a count of exactly 1
    // rules out a double click.
    input.queuePointerMove({300, 300});
    input.queuePointerButton(PointerButton::Primary, true);
    input.queuePointerButton(PointerButton::Primary, false);
    frame();
    frame();
    EXPECT_EQ(clicks.count, 1);
}

TEST_F(PointerRouting, TouchesClickButtonsIndependently) {
    Button& a = button("A", {200, 200});
    Button& b = button("B", {600, 200});
    Clicks aClicks(a), bClicks(b);
    input.queueTouch(1, {200, 200}, true);
    input.queueTouch(2, {600, 200}, true);
    frame();
    EXPECT_TRUE(events.isPointerOverUI(2));
    input.queueTouch(1, {200, 200}, false);
    frame();
    // Touch 2 began on B and ends on A. Neither may count it: B lost the release, and A was
    // pressed by touch 1, whose click has already been counted.
    input.queueTouch(2, {200, 200}, false);  // slid onto the other button
    frame();
    EXPECT_EQ(aClicks.count, 1);
    EXPECT_EQ(bClicks.count, 0);
}

TEST_F(PointerRouting, AClickThatHitsNoTargetIsNotOverTheUi) {
    Button& b = button("A", {200, 200});
    Clicks clicks(b);
    b.getComponent<Image>()->raycastTarget = false;
    click({200, 200});
    EXPECT_EQ(clicks.count, 0);
    EXPECT_FALSE(events.isPointerOverUI());
    // Empty canvas doesn't count as UI either; there has to be a raycast target under the pointer.
    input.queuePointerMove({700, 500});
    frame();
    EXPECT_FALSE(events.isPointerOverUI());
}

struct Swipe : Component, DragHandler, PointerClickHandler {
    std::vector<std::string> log;
    Vec2 moved{0, 0};
    void onBeginDrag(const PointerEvent&) override { log.push_back("begin"); }
    // Runs of drag events collapse into one log entry, so the test doesn't depend on how many
    // arrive. Reading the last entry requires that onBeginDrag has already logged one.
    void onDrag(const PointerEvent& e) override {
        moved += e.delta;
        if (log.back() != "drag") log.push_back("drag");
    }
    void onEndDrag(const PointerEvent&) override { log.push_back("end"); }
    void onPointerClick(const PointerEvent&) override { log.push_back("click"); }
};

TEST_F(PointerRouting, ADragPastTheThresholdReachesTheHandlerAboveTheHitObject) {
    // The area has no image, so the picture is what gets hit and the handler has to be found by
    // going up to its parent.
    RectTransform& area = RectTransform::create(*root, "SwipeArea");
    area.stretchToParent();
    Swipe& swipe = area.gameObject().addComponent<Swipe>();
    RectTransform& picture = box(area.gameObject(), "Picture", {0, 0}, {300, 300});
    picture.gameObject().addComponent<Image>();

    press({400, 300});
    input.queuePointerMove({404, 300});  // under the threshold
    frame();
    EXPECT_TRUE(swipe.log.empty());
    input.queuePointerMove({300, 300});
    frame();
    input.queuePointerMove({250, 300});
    frame();
    release({250, 300});
    // No "click" follows although the handler accepts clicks and the release is still over the
    // picture: a press that became a drag doesn't click.
    EXPECT_EQ(swipe.log, (std::vector<std::string>{"begin", "drag", "end"}));
    // Deltas run from the last position seen, the move under the threshold included.
    EXPECT_NEAR(swipe.moved.x, 250 - 404, 1e-3);
}

TEST_F(PointerRouting, ADestroyedButtonAfterPressGetsNothingAndNothingCrashes) {
    Button& b = button("Gone", {200, 200});
    Clicks clicks(b);
    press({200, 200});
    // The object goes at the end of the next frame, so the release arrives when the pressed target
    // no longer exists. The counter outlives the button too, so its connection is closed after the
    // button is gone.
    world.destroy(b.gameObject());
    frame();
    release({200, 200});
    EXPECT_EQ(clicks.count, 0);
}

}  // namespace
}  // namespace engine
