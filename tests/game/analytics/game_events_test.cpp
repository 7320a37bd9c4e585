/*
 * Checks the analytics reporters by the events they send: the key built from a first column and
 * member names, the value carried, and how often each goes out. A Level opens a data folder named
 * by its string and gathers events in level.sent; reopening that name with Folder::Kept acts as
 * the next launch. Play time events fire when the play duration passes a saved milestone in
 * minutes, so tests set the duration just short of one and let frames carry it over.
 */
#include "tests/game/managers/level_fixture.h"

#include "game/analytics/analytics_types.h"
#include "game/analytics/iap_events.h"
#include "game/analytics/progression_events.h"
#include "game/analytics/ui_events.h"

#include "engine/scene_files/scene_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace game::test {
namespace {

// RemoveAdsPopUp accepts this enum although it is declared only here, and the key text RemoveAds50
// comes from shopOfferIdName. That function must stay in the enum's own namespace, where
// argument-dependent lookup finds it.
enum class TestOfferId { RemoveAds = 0, RemoveAds50 = 3 };
std::string_view shopOfferIdName(TestOfferId id) {
    return id == TestOfferId::RemoveAds ? "RemoveAds" : "RemoveAds50";
}

void setSaved(FloatSaveId id, float value) {
    FloatSaveTable::Ins()->GetOrDefault(id).value = value;
    FloatSaveTable::Ins()->Alert();
}

void runSeconds(Level& level, float seconds) {
    // Rounded to whole frames of 1/60 s: 0.9 s runs 54 and 0.2 s runs 12. Cutting off instead
    // could lose a frame when the float product falls just under a whole number.
    int frames = int(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) level.loop.runFrame();
}

// Counts exact keys, for tests where other events may land in the same list.
int countSent(const Level& level, std::string_view key) {
    int n = 0;
    for (const SentEvent& e : level.sent) n += e.key == key ? 1 : 0;
    return n;
}

TEST(ProgressionEvents, TheVersionTextComesFromTheSceneThatHoldsTheReporter) {
    Level level("events-scene-version");
    // Has to come before buildScene, which needs the type name in the JSON to be known.
    registerAnalyticsTypes();
    engine::SceneFileData data{"scenes/start.scene.json", nlohmann::json::parse(R"({"objects": [
        {"name": "ProgressionEvents", "components": [{"$type": "ProgressionEvents", "Verison": "v7"}]}]})")};
    // Created not live, so the reporter and its version text are in place before the scene is
    // activated and Ins() is first asked for.
    engine::Scene& start = level.world.createScene("start", 1, engine::World::Live::No);
    EXPECT_EQ(engine::buildScene(level.world, start, data), 0);
    level.world.activateScene(start);
    EXPECT_EQ(ProgressionEvents::Ins()->firstColumn(), "Progression_v7");
    ProgressionEvents::Ins()->RoomUnlocked(RoomId::Room2);
    EXPECT_EQ(countSent(level, "Progression_v7:Unlock_RoomRoom2"), 1);
}

TEST(ProgressionEvents, EveryEventIsNamedByItsFormatWithTheFirstColumnAndMemberNames) {
    Level level("events-names");
    ProgressionEvents& p = *ProgressionEvents::Ins();
    // 42.5 has an exact float form, so the cases below can compare it with plain equality.
    p.setPlayDuration(42.5f);
    // Each row holds the call, the full key it must send and whether the event carries the play
    // duration. Events without a value send NaN, which equals nothing, itself included, and so is
    // checked with isnan.
    struct Case {
        std::function<void()> send;
        std::string name;
        bool carriesPlayDuration;
    } cases[] = {
        {[&] { p.TutorialStageEnded(2, "MoveCamera"); }, "Progression_v0:OB2_MoveCamera", true},
        {[&] { p.RoomUnlocked(RoomId::Room2); }, "Progression_v0:Unlock_RoomRoom2", true},
        {[&] { p.RoomUpgraded(RoomId::Room3, 7, PurchaseType::Coin); },
         "Progression_v0:RoomUpg_RRoom3:7:Coin", true},
        {[&] { p.RoomUpgraded(RoomId::Room3, 8, PurchaseType::RW); }, "Progression_v0:RoomUpg_RRoom3:8:RW",
         true},
        {[&] { p.RoomUpgradeUpgraded(RoomId::Room1, RoomUpgradeType::FruitGrowDelay, 4); },
         "Progression_v0:Upg_RRoom1_FruitGrowDelay:4", true},
        {[&] { p.ManagerUnlock(ManagerId::LiamTheDairyDynam); },
         "Progression_v0:Unlock_ManagerLiamTheDairyDynam", true},
        {[&] { p.ManagerUpgrade(ManagerId::EmmaTheCutter, 3); }, "Progression_v0:Upg_ManagerEmmaTheCutter_3",
         false},
        {[&] { p.Renovate(); }, "Progression_v0:Renovate", false},
        {[&] { IAP_Events::Ins()->IAP_StarPurchese(25); }, "IAP_v0:Star_25", false},
        {[&] { IAP_Events::Ins()->IAP_ChestOpend("Epic"); }, "IAP_v0:EpicChest", false},
        {[&] { IAP_Events::Ins()->RemoveAdsPopUp(TestOfferId::RemoveAds50, "Show"); },
         "IAP_v0:NoAdsPopUp_RemoveAds50:Show", true},
        {[&] { IAP_Events::Ins()->IAP_Open(); }, "IAP_v0:Open", false},
    };
    for (const Case& c : cases) {
        level.sent.clear();
        c.send();
        ASSERT_EQ(level.sent.size(), 1u) << c.name;
        EXPECT_EQ(level.sent[0].key, c.name);
        if (c.carriesPlayDuration)
            EXPECT_EQ(level.sent[0].value, 42.5f) << c.name;
        else
            EXPECT_TRUE(std::isnan(level.sent[0].value)) << c.name;
    }
    // The loop clears the list only before a send, so the last case's event is still in it.
    level.sent.clear();
    UI_Events::Ins()->UpgradeRoomOpened();
    EXPECT_TRUE(level.sent.empty()) << "opening the upgrade panel sends nothing";
}

TEST(ProgressionEvents, AReporterPlacedInTheSceneIsTheOneUsedAndItsVersionHeadsEveryColumn) {
    Level level("events-scene");
    auto& placed = level.world.createObject("Reporters").addComponent<ProgressionEvents>();
    placed.Verison = "v7";
    EXPECT_EQ(ProgressionEvents::Ins(), &placed);
    // The version was set on the progression reporter alone; the UI and IAP columns show v7
    // because they take it from there.
    EXPECT_EQ(UI_Events::Ins()->firstColumn(), "UI_v7");
    IAP_Events::Ins()->IAP_Open();
    ASSERT_EQ(level.sent.size(), 1u);
    EXPECT_EQ(level.sent[0].key, "IAP_v7:Open");
    EXPECT_EQ(IAP_Events::Ins()->name(), "IAP_Events");
    EXPECT_EQ(IAP_Events::Ins()->gameObject().scene(), &level.world.persistentScene())
        << "kept across scene loads";
}

TEST(ProgressionEvents, APlayerAtFourFiftyNineSendsTheFiveMinuteEventOneSecondIntoTheNextLaunch) {
    {
        Level level("events-milestone");
        // One second of frames brings 298 to 299, one short of the 300 s that make five minutes.
        // The inner scope then ends this run before the same folder is opened again.
        ProgressionEvents::Ins()->setPlayDuration(298);
        runSeconds(level, 1);
        EXPECT_TRUE(level.sent.empty());
    }
    Level level("events-milestone", 0, Folder::Kept);
    EXPECT_NEAR(ProgressionEvents::Ins()->playDuration(), 299, 0.01);
    // 299 + 0.9 is still short of 300; the next 0.2 s carries the sum to about 300.1 and sends the
    // event.
    runSeconds(level, 0.9f);
    EXPECT_TRUE(level.sent.empty());
    runSeconds(level, 0.2f);
    ASSERT_EQ(level.sent.size(), 1u);
    EXPECT_EQ(level.sent[0].key, "Progression_v0:Playtime_5M");
    EXPECT_TRUE(std::isnan(level.sent[0].value));
    EXPECT_EQ(FloatSaveTable::Ins()->Get(FloatSaveId::NextPlayDurationEvent)->value, 10);
    runSeconds(level, 2);
    EXPECT_EQ(level.sent.size(), 1u) << "each milestone once";
}

TEST(ProgressionEvents, TheMilestonesAfterAnHourComeAtNinetyAndOneHundredTwentyMinutesThenNever) {
    Level level("events-late");
    // Starts at 3599.5 s, so the hour is passed halfway through the run. The saved milestone is
    // set to 60 by hand because the earlier ones were jumped over.
    ProgressionEvents::Ins()->setPlayDuration(60 * 60 - 0.5f);
    setSaved(FloatSaveId::NextPlayDurationEvent, 60);
    runSeconds(level, 1);
    EXPECT_EQ(countSent(level, "Progression_v0:Playtime_60M"), 1);
    EXPECT_EQ(FloatSaveTable::Ins()->Get(FloatSaveId::NextPlayDurationEvent)->value, 90);

    ProgressionEvents::Ins()->setPlayDuration(120 * 60 - 0.5f);
    // Skips the 90 minute event by writing the last milestone directly; once that is sent, the
    // saved value turns to -1, which means no more.
    setSaved(FloatSaveId::NextPlayDurationEvent, 120);
    runSeconds(level, 1);
    EXPECT_EQ(countSent(level, "Progression_v0:Playtime_120M"), 1);
    EXPECT_EQ(FloatSaveTable::Ins()->Get(FloatSaveId::NextPlayDurationEvent)->value, -1);
}

TEST(ProgressionEvents, APlayerWhoseSavedMilestoneIsMinusOneNeverSendsAPlayTimeEventAgain) {
    Level level("events-done");
    setSaved(FloatSaveId::NextPlayDurationEvent, -1);
    // Each start is half a second before 5, 10 or 120 minutes, so every one-second run crosses a
    // limit at which an event could be sent.
    for (float start : {5 * 60 - 0.5f, 10 * 60 - 0.5f, 120 * 60 - 0.5f}) {
        ProgressionEvents::Ins()->setPlayDuration(start);
        runSeconds(level, 1);
    }
    EXPECT_TRUE(level.sent.empty());
}

TEST(ProgressionEvents, PlayDurationGrowsWithGameTimeAndIsSavedEveryFrame) {
    Level level("events-duration");
    // Called for its effect: the reporter has to exist before the frames it is to count.
    ProgressionEvents::Ins();
    // At double speed 30 frames add about 1 s of play, and a single frame adds 2/60 s.
    level.world.time().timeScale = 2;
    runSeconds(level, 0.5f);
    float before = ProgressionEvents::Ins()->playDuration();
    EXPECT_NEAR(before, 1, 0.05) << "game time, scaled";
    int flushes = SaveTableManager::Ins()->flushCount();
    level.loop.runFrame();
    EXPECT_NEAR(ProgressionEvents::Ins()->playDuration() - before, 2.f / 60, 1e-4);
    EXPECT_EQ(FloatSaveTable::Ins()->Get(FloatSaveId::PlayDuration)->value,
              ProgressionEvents::Ins()->playDuration());
    EXPECT_EQ(SaveTableManager::Ins()->flushCount(), flushes + 1) << "saved in the frame it grew";
}

TEST(ProgressionEvents, TenMinutesOfSmallStepsAfterAnHourAddUpToTenMinutes) {
    Level level("events-duration-sum");
    ProgressionEvents::Ins()->setPlayDuration(3600);
    setSaved(FloatSaveId::NextPlayDurationEvent, -1);
    // 36,000 frames. Near 3600 a float can only move in steps of 1/4096 s, and above 4096 in steps
    // of 1/2048 s, so adding 1/60 s each time would round every sum and the errors would build up
    // past the 0.01 allowed.
    runSeconds(level, 600);
    EXPECT_NEAR(ProgressionEvents::Ins()->playDuration(), 4200, 0.01) << "summed in float, it drifts by seconds";
    // The next frame must go on from 10, not from the running sum, which stands near 4200.
    ProgressionEvents::Ins()->setPlayDuration(10);
    level.loop.runFrame();
    EXPECT_NEAR(ProgressionEvents::Ins()->playDuration(), 10 + 1.f / 60, 1e-4) << "a value written elsewhere is taken up";
}

TEST(ProgressionEvents, TheFirstInterstitialIsReportedOnceAlsoAcrossRestarts) {
    {
        Level level("events-first-inter");
        ProgressionEvents::Ins()->setPlayDuration(130);
        ProgressionEvents::Ins()->FirstInterAd();
        ProgressionEvents::Ins()->FirstInterAd();
        ASSERT_EQ(level.sent.size(), 1u);
        EXPECT_EQ(level.sent[0].key, "Progression_v0:FirstInter");
        EXPECT_EQ(level.sent[0].value, 130);
        // Saves are flushed during a frame, so one is run before the second launch reads the
        // folder.
        level.loop.runFrame();
    }
    Level level("events-first-inter", 0, Folder::Kept);
    ProgressionEvents::Ins()->FirstInterAd();
    EXPECT_EQ(countSent(level, "Progression_v0:FirstInter"), 0);
}

TEST(IAP_Events, TheShopCloseEventCarriesTheSecondsTheShopStayedOpen) {
    Level level("events-shop");
    // Moves the clock off zero: a close event that sent the time itself instead of the time since
    // opening would give about 1 here, not 0.
    runSeconds(level, 1);
    IAP_Events::Ins()->IAP_Open();
    IAP_Events::Ins()->IAP_Close();
    ASSERT_EQ(level.sent.size(), 2u);
    EXPECT_EQ(level.sent[1].key, "IAP_v0:Close");
    EXPECT_NEAR(level.sent[1].value, 0, 1e-6) << "opened and closed in the same frame";

    IAP_Events::Ins()->IAP_Open();
    runSeconds(level, 2.5f);
    IAP_Events::Ins()->IAP_Close();
    // The list now holds four events, so the newest is read from the back.
    EXPECT_NEAR(level.sent.back().value, 2.5, 1e-3);
}

}  // namespace
}  // namespace game::test
