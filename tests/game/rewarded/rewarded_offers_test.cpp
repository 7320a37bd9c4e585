/*
 * Plays the rewarded video offers against time: banked double income, the boost, daily gems, a
 * bought worker and the cash offer. Each test builds its offer in an AdsLevel, claims it by
 * pressing the button or calling the component, and moves game time on with runSeconds. Tests of
 * saved state end the first level and open a second one on the same folder with Folder::Kept. The
 * gem test also steers the wall clock, because its limit follows the calendar and not play time.
 */
#include "tests/game/ads/ads_fixture.h"

#include "game/rewarded/double_income_rewarded.h"
#include "game/rewarded/rewarded_boost.h"
#include "game/rewarded/rewarded_cash_offer_ui.h"
#include "game/rewarded/rewarded_gem.h"
#include "game/rewarded/worker_rewarded.h"
#include "game/core/stored_preferences.h"
#include "game/rooms/double_income_query.h"
#include "game/offer_timer/iap_timer.h"

#include "engine/platform/wall_clock.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

TEST(DoubleIncomeRewarded, SixVideosBank1800SecondsAndOnlyTheOneFromZeroRaisesTheStart) {
    AdsLevel level("rw-double");
    auto& object = level.world.createObject("DoubleIncome");
    auto& button = object.addComponent<engine::Button>();
    auto& offer = object.addComponent<DoubleIncomeRewarded>();
    int starts = 0, priceRefreshes = 0;
    offer.onRWActivate.add(&offer, [&] { ++starts; });
    auto refresh = DoubleIncomeQuery::activated().connect([&] { ++priceRefreshes; });
    EXPECT_FALSE(DoubleIncomeQuery::isRwActive());
    for (int video = 1; video <= 7; ++video) {
        button.onClick.invoke();
        // Each video adds 300 s up to 1800: the sixth fills the bank exactly, and the seventh adds
        // nothing.
        EXPECT_FLOAT_EQ(offer.bankedSeconds(), std::min(video * 300.f, 1800.f)) << "video " << video;
    }
    // Only the first video found an empty bank. The other six extend a running income and must not
    // announce a start again.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(priceRefreshes, 1);
    EXPECT_TRUE(DoubleIncomeQuery::isRwActive());
    level.runSeconds(10);
    EXPECT_NEAR(offer.bankedSeconds(), 1790, 0.1);
}

TEST(DoubleIncomeRewarded, ForeverIncomeStopsTheCountdownShowsForeverAndLocksTheButton) {
    AdsLevel level("rw-forever");
    auto& object = level.world.createObject("DoubleIncome");
    auto& button = object.addComponent<engine::Button>();
    auto& timerText = level.world.createObject("Timer").addComponent<engine::Text>();
    auto& offer = object.addComponent<DoubleIncomeRewarded>();
    offer._timerText = timerText;
    offer.ClaimDur();
    offer.StartForeverDoubleIncome();
    level.runSeconds(5);
    // The 300 s from the claim are untouched after 5 s of play, so the countdown has really
    // stopped and not just its text.
    EXPECT_FLOAT_EQ(offer.bankedSeconds(), 300);
    EXPECT_EQ(timerText.text(), "FOREVER!");
    EXPECT_FALSE(button.interactable());
}

TEST(RewardedBoost, CanBeWatchedAgainBelow360SecondsSoTheBankNeverPasses540) {
    AdsLevel level("rw-boost");
    // The bank is kept in stored preferences, so an earlier value is removed to start from empty.
    StoredPreferences::Ins().deleteKey(RewardedBoost::CurSecKey);
    auto& object = level.world.createObject("Boost");
    auto& button = object.createChild("Button").addComponent<engine::Button>();
    auto& boost = object.addComponent<RewardedBoost>();
    level.runSeconds(0.5);  // the first load raises "ready"
    ASSERT_TRUE(button.interactable());
    button.onClick.invoke();
    level.loop.runFrame();
    EXPECT_TRUE(button.interactable()) << "180 s banked";
    // Empties the bank through its stored key, so the two claims that follow give 180 + 180 = 360
    // s. That is the limit itself, and the button needs less than 360.
    StoredPreferences::Ins().setFloat(RewardedBoost::CurSecKey, 0);
    button.onClick.invoke();
    boost.OnSuccess();  // two videos' worth, 360 s
    level.loop.runFrame();
    EXPECT_FALSE(button.interactable()) << "360 s banked";
    EXPECT_FLOAT_EQ(boost.boostMultiplier, 2);
    level.runSeconds(2);
    EXPECT_TRUE(button.interactable()) << "just under 360 s";
    // About 358 s are left, so this claim brings the bank to about 538. Since a claim is possible
    // only below 360 and adds 180, the bank stays under 540.
    button.onClick.invoke();
    level.loop.runFrame();
    EXPECT_LE(boost.curSec(), 540);
    EXPECT_GT(boost.curSec(), 530);
    EXPECT_FALSE(button.interactable());
    // Not ready: the button stays off even with room in the bank.
    level.ads->rewardedAction.invoke(false);
    // Brings the bank down to roughly 238 s, low enough for another video, so only the missing ad
    // can be keeping the button off.
    level.runSeconds(300);
    EXPECT_FALSE(button.interactable());
}

TEST(RewardedGem, TwoClaimsThenALockThatOutlivesARestartAndEndsWithTheDay) {
    // Lives outside both levels, so the steered time runs on across the restart.
    engine::SteeredWallClock clock(std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000)));
    {
        AdsLevel level("rw-gem");
        auto& object = level.world.createObject("Gems");
        auto& button = object.addComponent<engine::Button>();
        object.createChild("Timer").addComponent<IAP_Timer>();
        // Inactive while the component is added, so its button is assigned before it starts.
        object.setActive(false);
        auto& gem = object.addComponent<RewardedGem>();
        gem._button = button;
        object.setActive(true);
        level.setCash(0);
        for (int claim = 0; claim < 3; ++claim) button.onClick.invoke();
        EXPECT_EQ(gem.claimCount(), 2);
        EXPECT_FALSE(gem.CanWatchRewarded());
        EXPECT_EQ(level.sentCount("AD_v0:RW:RewardedGem:Success"), 2) << "the third press shows the lock text";
        level.runSeconds(1);
    }
    // Passes half a day while no level exists; the lock therefore has to be worked out from saved
    // time and not from a running timer.
    engine::WallClock::advance(std::chrono::hours(12));
    {
        AdsLevel level("rw-gem", 0, Folder::Kept);
        auto& object = level.world.createObject("Gems");
        object.createChild("Timer").addComponent<IAP_Timer>();
        auto& gem = object.addComponent<RewardedGem>();
        level.runSeconds(1);
        EXPECT_EQ(gem.claimCount(), 2) << "half a day later";
        // Completes 24 hours since the claims, and the level that is already running must notice
        // the new day by itself.
        engine::WallClock::advance(std::chrono::hours(12));
        level.runSeconds(1);
        EXPECT_EQ(gem.claimCount(), 0);
        EXPECT_TRUE(gem.CanWatchRewarded());
    }
}

TEST(WorkerRewarded, AClaimedWorkerIsThereAtOnceOnLoadAndAnUnclaimedOneIsOfferedAfter120SecondsOfPlay) {
    // Points into the world of the level that was passed in, so a Spot must not be used after that
    // level is gone.
    struct Spot {
        engine::GameObject* worker;
        engine::GameObject* offer;
        WorkerRewarded* reward;
    };
    // Builds the same worker and offer in either level, under the same save id, so the second one
    // finds the claim of the first. The fields are set while the root is inactive because the
    // component decides at its start what to show.
    auto place = [](AdsLevel& level) {
        auto& worker = level.world.createObject("Worker");
        auto& root = level.world.createObject("RewardedWorker");
        auto& offer = root.createChild("Offer");
        root.setActive(false);
        auto& reward = root.addComponent<WorkerRewarded>();
        reward._boolSaveId = BoolSaveId::RewardedJuicer;
        reward._worker = worker;
        reward._offer = offer;
        root.setActive(true);
        return Spot{&worker, &offer, &reward};
    };
    {
        // Begins with 30 s of play already counted: 89 more make 119, just short of the 120
        // needed, and the next 2 s pass it.
        AdsLevel level("rw-worker", 30);
        Spot spot = place(level);
        EXPECT_FALSE(spot.worker->activeSelf());
        EXPECT_FALSE(spot.reward->offerShown());
        level.runSeconds(89);
        EXPECT_FALSE(spot.reward->offerShown());
        level.runSeconds(2);
        EXPECT_TRUE(spot.reward->offerShown());
        spot.reward->OnClick();
        EXPECT_TRUE(spot.worker->activeSelf());
        level.runSeconds(1);
    }
    AdsLevel level("rw-worker", 0, Folder::Kept);
    Spot spot = place(level);
    // Checked before any time has run, so a claimed worker appears as soon as its object is
    // activated.
    EXPECT_TRUE(spot.worker->activeSelf());
    EXPECT_TRUE(spot.reward->claimed());
}

TEST(RewardedCashOfferUI, TheFirstOfferComesAt180SecondsOfPlayAndIsShownWithNothingWhenNoRoomCounts) {
    AdsLevel level("rw-cash");
    auto& object = level.world.createObject("CashOffer");
    auto& amount = object.createChild("Amount").addComponent<engine::Text>();
    auto& offer = object.addComponent<RewardedCashOfferUI>();
    offer._offerAmountText = amount;
    // Stops half a second before the 180 s mark; the next second crosses it. There are no rooms in
    // the level to earn from, so the offer opens with an amount of 0.
    level.runSeconds(179.5);
    EXPECT_FALSE(offer.isOpen());
    level.runSeconds(1);
    ASSERT_TRUE(offer.isOpen());
    EXPECT_EQ(offer.curOfferAmount(), 0);
    EXPECT_EQ(amount.text(), "0");
    // Shown 25 s, then 60 s away.
    level.runSeconds(25);
    // The offer opened at 180 s and closes at 205; play time is now 205.5. The next one is due at
    // 265, so 59 s more reach only 264.5, and the last 1.5 s bring it up.
    EXPECT_FALSE(offer.isOpen());
    level.runSeconds(59);
    EXPECT_FALSE(offer.isOpen());
    level.runSeconds(1.5);
    EXPECT_TRUE(offer.isOpen());
}

}  // namespace
}  // namespace game::test
