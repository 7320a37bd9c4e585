/*
 * Steps the ad manager through minutes of simulated game time and checks when it asks for
 * interstitials and what it reports about ads. Each test builds an AdsLevel, sets the answers of
 * its fake mediation, runs frames and then reads the recorded request times, ad events and sent
 * keys. The level's second argument is play time from before; 500 puts the player past the first
 * 100 seconds. With interReady false a due interstitial is asked for but not shown, so no show
 * restarts the delay.
 */
#include "tests/game/ads/ads_fixture.h"

#include "game/presentation/interstitial_pause.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using services::AdAction;
using services::AdType;

constexpr double kFrame = 1.0 / 60;

TEST(ADManager, AFreshPlayersFirstInterstitialIsAskedForAfter100SecondsOfPlayAnd130More) {
    AdsLevel level("ads-fresh");
    level.mediation.interReady = false;  // requests keep coming until one is shown
    level.runSeconds(240);
    ASSERT_FALSE(level.requestTimes.empty());
    // The delay keeps restarting until 100 seconds are played and then runs its 130, so the
    // request is due at 230; the run of 240 leaves 10 to spare.
    EXPECT_NEAR(level.requestTimes.front(), 230, 3 * kFrame);
}

TEST(ADManager, AReturningPlayersFirstRequestIsTheFirstFramePast130SecondsOfThisRun) {
    AdsLevel level("ads-returning", 500);
    level.mediation.interReady = false;
    level.runSeconds(131);
    ASSERT_FALSE(level.requestTimes.empty());
    double start = level.requestTimes.front();
    EXPECT_GT(start, 130);
    EXPECT_LT(start, 130 + 2 * kFrame);
}

TEST(ADManager, AnOpenPanelHoldsEveryRequestBackAndTheNextFrameAfterItClosesAsks) {
    AdsLevel level("ads-panel", 500);
    level.mediation.interReady = false;
    level.runSeconds(1);
    ASSERT_TRUE(InterstitialPause::PauseInter());
    level.runSeconds(200);
    // The delay ran out at about 130 while the panel stays open until 201, so a request is
    // overdue, yet neither a request nor an ad event has been recorded.
    EXPECT_TRUE(level.requestTimes.empty());
    EXPECT_TRUE(level.analytics.events.empty());
    double closedAt = level.now();
    ASSERT_TRUE(InterstitialPause::ResumeInter());
    level.runSeconds(2 * kFrame);
    ASSERT_FALSE(level.requestTimes.empty());
    EXPECT_LE(level.requestTimes.front() - closedAt, kFrame + 1e-6);
}

TEST(ADManager, ANewPlayerWithAPanelOpenAcrossThe100SecondMarkIsAskedEarlierThan230Seconds) {
    AdsLevel level("ads-panel-fresh");
    level.mediation.interReady = false;
    level.runSeconds(50);
    level.ads->PauseInter();  // the delay is restarted no more while the panel is open
    level.runSeconds(150);
    level.ads->ResumeInter();
    level.runSeconds(5);
    ASSERT_FALSE(level.requestTimes.empty());
    // The last restart is at 50 seconds, so the delay is over at 50 + 130 = 180, inside the pause
    // that lasts until 200. Nothing is left to wait for, and the request goes out as soon as the
    // panel closes.
    EXPECT_NEAR(level.requestTimes.front(), 200, 2 * kFrame);
}

TEST(ADManager, ARewardedVideoShownOrFailedHoldsInterstitialsFor130SecondsAndAnUnavailableOneDoesNot) {
    struct Case {
        const char* name;
        bool ready;
        FakeMediation::Show show;
        bool holds;
    } cases[] = {{"shown", true, FakeMediation::Show::Success, true},
                 {"failed", true, FakeMediation::Show::Fail, true},
                 {"unavailable", false, FakeMediation::Show::Success, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsLevel level(std::string("ads-hold-") + c.name, 500);
        level.mediation.interReady = false;
        level.runSeconds(100);
        level.mediation.rewardedReady = c.ready;
        level.mediation.rewardedShow = c.show;
        double videoAt = level.now();
        level.ads->ShowRewarded(RewardedId::RewardedGem);
        level.runSeconds(100);
        // The video comes at about 100, so a restarted delay ends at 230: no request by 200, then
        // one within the 40 seconds more. Without a restart the request comes at 130, as if no
        // video had been asked for.
        if (c.holds) {
            EXPECT_TRUE(level.requestTimes.empty());
            level.runSeconds(40);
            ASSERT_FALSE(level.requestTimes.empty());
            EXPECT_NEAR(level.requestTimes.front(), videoAt + 130, 2 * kFrame);
        } else {
            ASSERT_FALSE(level.requestTimes.empty());
            EXPECT_NEAR(level.requestTimes.front(), 130, 2 * kFrame);
        }
    }
}

TEST(ADManager, AfterRemoveAdsNoInterstitialEventIsSentTheBannerGoesAndRewardedVideosStillWork) {
    AdsLevel level("ads-removed", 500);
    level.runSeconds(1);
    EXPECT_EQ(level.mediation.bannersShown, 1);
    int removedEvents = 0;
    level.ads->onAdsRemoved.add(level.ads, [&] { ++removedEvents; });
    level.ads->RemoveAds();
    EXPECT_EQ(removedEvents, 1);
    EXPECT_EQ(level.mediation.bannersDestroyed, 1);
    level.analytics.events.clear();
    // 300 seconds would hold two full delays of 130, time enough for a request to appear if the
    // removal did not stop them.
    level.runSeconds(300);
    EXPECT_TRUE(level.requestTimes.empty());
    EXPECT_EQ(level.mediation.interShows, 0);
    for (const AdEvent& e : level.analytics.events) EXPECT_NE(e.type, AdType::Interstitial);
    bool granted = false;
    level.ads->ShowRewarded(RewardedId::DoubleIncomeRewarded, [&] { granted = true; });
    EXPECT_TRUE(granted);
    EXPECT_EQ(level.sentCount("AD_v0:RW:DoubleIncomeRewarded:Success"), 1);
}

TEST(ADManager, InterstitialEventsCarryTheShowedPlacementOnRequestShowAndFailure) {
    AdsLevel level("ads-placement", 500);
    level.mediation.interReady = false;
    // Single frames, so that the loop stops on the very frame of the first request; the cap of
    // 10000 frames, about 167 seconds, ends it if none comes.
    for (int frame = 0; frame < 10000 && level.requestTimes.empty(); ++frame) level.loop.runFrame();
    level.mediation.interReady = true;  // one failed attempt, then one shown
    // A failed attempt does not restart the delay, so the next frame asks again and this time gets
    // a show.
    level.loop.runFrame();
    std::vector<AdAction> actions;
    for (const AdEvent& e : level.analytics.events) {
        if (e.type != AdType::Interstitial) continue;
        EXPECT_EQ(e.placement, "AD_v0:Inter:Showed");
        EXPECT_NEAR(double(e.duration), ProgressionEvents::Ins()->playDuration(), 2.0);
        actions.push_back(e.action);
    }
    std::vector<AdAction> expected = {AdAction::Request, AdAction::FailedShow, AdAction::Request, AdAction::Show};
    EXPECT_EQ(actions, expected);
    EXPECT_EQ(level.sentCount("AD_v0:Inter:Fail"), 1);
    EXPECT_EQ(level.sentCount("AD_v0:Inter:Succsess"), 1);
    // The delay starts again from the shown one.
    level.runSeconds(120);
    EXPECT_EQ(level.requestTimes.size(), 2u);
}

TEST(ADManager, AnUnavailableInterstitialLeavesTheRewardedReadinessAlone) {
    AdsLevel level("ads-readiness", 500);
    std::vector<bool> signals;
    level.ads->rewardedAction.add(level.ads, [&](bool ready) { signals.push_back(ready); });
    level.runSeconds(1);
    ASSERT_EQ(signals, std::vector<bool>{true});  // the first load
    level.mediation.interReady = false;
    level.runSeconds(140);
    EXPECT_FALSE(level.requestTimes.empty());
    // The request found no interstitial. That must not raise a signal here, where listeners would
    // take it for news about rewarded videos.
    EXPECT_EQ(signals, std::vector<bool>{true});
}

TEST(ADManager, AtMostOneActionRunsPerRewardedCallAndAnUnavailableVideoLoadsAgainAfter5RealSeconds) {
    AdsLevel level("ads-rewarded", 500);
    level.runSeconds(1);
    // The three calls share one level, and the unavailable case has to stay last: the retry checks
    // after the loop start from the failed load it leaves.
    struct Case {
        bool ready;
        FakeMediation::Show show;
        int successes, failures;
        const char* last;
    } cases[] = {{true, FakeMediation::Show::Success, 1, 0, "AD_v0:RW:RewardedPopUp:Success"},
                 {true, FakeMediation::Show::Fail, 0, 1, "AD_v0:RW:RewardedPopUp:Fail"},
                 {false, FakeMediation::Show::Success, 0, 1, "AD_v0:RW:RewardedPopUp:Fail"}};
    for (const Case& c : cases) {
        level.mediation.rewardedReady = c.ready;
        level.mediation.rewardedShow = c.show;
        int successes = 0, failures = 0;
        level.sent.clear();
        level.ads->ShowRewarded(RewardedId::RewardedPopUp, [&] { ++successes; }, [&] { ++failures; });
        EXPECT_EQ(successes, c.successes);
        EXPECT_EQ(failures, c.failures);
        ASSERT_GE(level.sent.size(), 2u);
        EXPECT_EQ(level.sent.front().key, "AD_v0:RW:RewardedPopUp:Request");
        EXPECT_EQ(level.sent.back().key, c.last);
    }
    // The unavailable one raised "not ready", and its load failed again: the retry comes after 5 s.
    std::vector<bool> signals;
    level.ads->rewardedAction.add(level.ads, [&](bool ready) { signals.push_back(ready); });
    // 4.9 seconds are 294 frames and the 0.2 below are 12 more, so the retry is caught between 4.9
    // and 5.1 seconds. The video becomes ready in between, and the retry finds it and raises the
    // one signal.
    level.runSeconds(4.9);
    EXPECT_TRUE(signals.empty());
    level.mediation.rewardedReady = true;
    level.runSeconds(0.2);
    EXPECT_EQ(signals, std::vector<bool>{true});
}

}  // namespace
}  // namespace game::test
