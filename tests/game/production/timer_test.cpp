/*
 * Runs a Timer badge through its timed fill, its fade and its callback, through fills set by the
 * caller, and through turning with the main camera. The timer writes progress to the image and
 * visibility to the canvas group, and the tests read both between frames.
 */
#include "production_fixture.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/production/timer.h"

using namespace game;
using namespace game::testing;

namespace {

struct TimerTest : ProductionFixture {
    engine::CanvasGroup* group = nullptr;
    engine::Image* fill = nullptr;
    Timer* timer = nullptr;

    TimerTest() {
        engine::GameObject& badge = world.createObject("Badge");
        group = &badge.addComponent<engine::CanvasGroup>();
        // The badge starts hidden, so an alpha of 1 later on shows that StartTimer revealed it.
        group->setAlpha(0);
        fill = &badge.createChild("Fill").addComponent<engine::Image>();
        timer = &badge.addComponent<Timer>();
        timer->_fillImage = *fill;
    }
};

TEST_F(TimerTest, ATimerOfTwoSecondsFillsThenFadesOutAndOnlyThenCallsBack) {
    int ended = 0;
    timer->StartTimer(2, [&] { ++ended; });
    EXPECT_EQ(fill->fillAmount(), 0);
    advance(1.f);
    EXPECT_NEAR(fill->fillAmount(), 0.5f, 0.01f);
    EXPECT_EQ(group->alpha(), 1);
    // At 2.01 s the fill is complete, but the callback also waits for the fade: it is still
    // pending at 2.16 s and has come by 2.23 s.
    advance(1.01f);
    EXPECT_EQ(fill->fillAmount(), 1);
    EXPECT_EQ(ended, 0);
    advance(0.15f);
    EXPECT_EQ(ended, 0);
    EXPECT_GT(group->alpha(), 0);
    advance(0.07f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(group->alpha(), 0);
    // A further second shows that the callback does not repeat.
    advance(1.f);
    EXPECT_EQ(ended, 1);
}

TEST_F(TimerTest, ACallerDrivenBadgeShowsItsRateAndAnUpdateStopsATimedFill) {
    timer->StartTimer();
    advance(0.25f);
    EXPECT_EQ(group->alpha(), 1);
    timer->UpdateTimer(0.4f);
    EXPECT_EQ(fill->fillAmount(), 0.4f);

    bool ended = false;
    timer->StartTimer(1, [&] { ended = true; });
    advance(0.5f);
    // The update at 0.5 s cancels the running fill. Otherwise the image would reach 1 and the
    // callback would fire within the next second.
    timer->UpdateTimer(0.9f);
    advance(1.f);
    EXPECT_EQ(fill->fillAmount(), 0.9f);
    EXPECT_FALSE(ended);
    timer->StopTimer();
    advance(0.25f);
    EXPECT_EQ(group->alpha(), 0);
}

TEST_F(TimerTest, TheBadgeFacesTheWayTheMainCameraLooks) {
    engine::GameObject& cam = world.createObject("Camera");
    cam.setTag("MainCamera");
    cam.addComponent<engine::Camera>();
    cam.transform().setEulerAngles({30, 45, 0});
    frame();
    // The badge takes on the camera's direction and does not turn towards its position.
    EXPECT_TRUE(near(timer->transform().forward(), cam.transform().forward()));
}

}  // namespace
