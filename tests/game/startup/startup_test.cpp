/*
 * Drives the game's start sequence through a real frame loop and checks what it leaves in the save
 * tables, on the fader and as the current scene. A test prepares a scratch folder, either empty or
 * holding a save file it wrote, then builds a Start on it and calls open(), which loads the start
 * scene at once. Tests that care about the level go on to step frames with runToLevel(). The save
 * has to be on disk before open(), and the tables are reached through their global Ins()
 * accessors.
 */
#include "game/startup/renovate_scene_selector.h"
#include "game/startup/save_update_controller.h"
#include "game/startup/scene_transitioner.h"
#include "game/startup/start_scene.h"
#include "tests/support/test_folder.h"

#include "engine/app/frame_loop.h"
#include "engine/frame_hooks/tween_frame_hook.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "game/resources/resource_save_table.h"
#include "game/resources/resource_so.h"
#include "game/rooms/room_save_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace game;

namespace {

std::filesystem::path testFolder(const std::string& name) {
    return testScratchRoot() / ("startup-" + name);
}

// Writes a save file as an older version of the game left it.
void writeSave(const std::filesystem::path& folder, const nlohmann::json& content) {
    // Clears whatever an earlier run left, so the save file is the folder's only content.
    // remove_all accepts a folder that does not exist.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so it is flushed and closed when this statement ends and the file
    // is complete before a Start is opened on it.
    std::ofstream(folder / "SaveFile.es3") << content.dump();
}

// The whole start: build index 1 is the start scene, 2.. are empty level scenes.
struct Start {
    // Members are constructed in declaration order, so app, world, scenes and input exist before
    // loop receives them. Moving loop above any of them would hand it an unconstructed object.
    explicit Start(const std::filesystem::path& folder) : scenes(world), loop(world, scenes, input, app) {
        app.setPersistentDataPath(folder);
        loop.setClock(engine::ClockMode::AsFastAsPossible);
        engine::attachToFrameLoop(loop, tweens);
        // The position in this list is the build index: Sdk takes 0, the start scene 1, and Level1
        // to Level4 take 2 to 5.
        scenes.addToBuildList({"Sdk", nullptr, nullptr});
        scenes.addToBuildList(startSceneEntry());
        for (int i = 0; i < 4; ++i)
            scenes.addToBuildList({"Level" + std::to_string(i + 1), nullptr, nullptr});
        // The 10 given to Cash is the amount the fresh-install test expects to find in the new
        // save row.
        RecordFinder<ResourceSO>::Records records;
        records.push_back(std::make_unique<ResourceSO>(ResourceSO{ResourceSaveId::Cash, {}, 10}));
        records.push_back(std::make_unique<ResourceSO>(ResourceSO{ResourceSaveId::Star, {}, 0}));
        RecordFinder<ResourceSO>::setRecords(std::move(records));
    }
    // The records are held per type, not per Start, so without this reset they would outlive the
    // object and reach the next test.
    ~Start() { RecordFinder<ResourceSO>::reset(); }

    void open() { scenes.loadSceneNow(1); }
    // Runs until a level scene is current (at most ten seconds of game time).
    int runToLevel() {
        for (int i = 0; i < 600; ++i) {
            loop.runFrame();
            if (scenes.currentScene()->buildIndex() >= 2) return scenes.currentScene()->buildIndex();
        }
        // No scene has index -1, so a start that never reaches a level fails the caller's
        // comparison instead of looping forever.
        return -1;
    }
    RoomSaveRow* room(RoomId id) { return RoomSaveTable::Ins()->Get(id); }

    engine::Application app;
    engine::World world;
    engine::SceneManager scenes;
    engine::Input input;
    engine::FrameLoop loop;
    engine::Tweens tweens;
};

nlohmann::json roomRow(int id, std::map<std::string, int> upgrades) {
    // An explicit object keeps an empty upgrade map as {} in the file; a default json value would
    // be written as null.
    nlohmann::json levels = nlohmann::json::object();
    for (auto& [k, v] : upgrades) levels[k] = v;
    return {{"id", id},
            {"curRoomLevel", 3},
            {"isUnlocked", true},
            {"hiredManagerId", -1},
            {"upgradeLevelsDict", levels}};
}

TEST(Startup, AFreshInstallCreatesItsRowsAndOpensTheFirstLevelBehindTheFader) {
    auto folder = testFolder("fresh");
    std::filesystem::remove_all(folder);
    Start start(folder);
    // Must exist before open(), because the message checked below is logged while the start scene
    // loads.
    engine::LogCapture capture;
    start.open();
    EXPECT_EQ(StringSaveTable::Ins()->Get(StringSaveId::SavePath)->value, folder.string());
    EXPECT_EQ(StringSaveTable::Ins()->Get(StringSaveId::SaveVersion)->value, "1.0.0");
    EXPECT_EQ(IntSaveTable::Ins()->Get(IntSaveId::RenovateIndex)->value, 0);
    EXPECT_EQ(ResourceSaveTable::Ins()->Get(ResourceSaveId::Cash)->amount, 10);
    // Star starts at 0, so this checks that the row exists rather than its amount.
    EXPECT_NE(ResourceSaveTable::Ins()->Get(ResourceSaveId::Star), nullptr);
    EXPECT_TRUE(capture.contains("VV::: PersistentData Path didnt changed"));
    SceneTransitioner* fader = SceneTransitioner::Ins();
    ASSERT_NE(fader, nullptr);

    EXPECT_EQ(start.runToLevel(), 2);
    EXPECT_EQ(SceneTransitioner::Ins(), fader) << "the fader survives the load";
    EXPECT_TRUE(fader->isTransitioning()) << "input stays blocked until the uncover ends";
    // The bound of 120 frames ends the test even if the uncover never finishes; the check after
    // the loop then fails.
    for (int i = 0; i < 120 && fader->isTransitioning(); ++i) start.loop.runFrame();
    EXPECT_FALSE(fader->isTransitioning());
}

TEST(Startup, TheScreenStaysCoveredFromTheStartUntilTheLevelIsLoaded) {
    auto folder = testFolder("covered");
    std::filesystem::remove_all(folder);
    Start start(folder);
    start.open();
    SceneTransitioner* fader = SceneTransitioner::Ins();
    ASSERT_NE(fader, nullptr);
    auto* group = fader->gameObject().getComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // Sampled before the first frame, so a fader that begins partly transparent fails as well as
    // one that dips later.
    float least = group->alpha();
    for (int i = 0; i < 600 && start.scenes.currentScene()->buildIndex() < 2; ++i) {
        start.loop.runFrame();
        least = std::min(least, group->alpha());
    }
    EXPECT_EQ(start.scenes.currentScene()->buildIndex(), 2);
    EXPECT_EQ(least, 1.f) << "the cover animation must not uncover a screen that starts covered";
}

TEST(Startup, TheRenovationCountSelectsTheLevelScene) {
    auto folder = testFolder("renovated");
    // Row 4 of Int_Table is read back as RenovateIndex and row 0 of String_Table as SavePath. A
    // count of 2 on top of the first level's index 2 gives the expected scene 4.
    writeSave(folder, {{"Int_Table", {{"4", {{"id", 4}, {"value", 2}}}}},
                       {"String_Table", {{"0", {{"id", 0}, {"value", folder.string()}}}}}});
    Start start(folder);
    start.open();
    EXPECT_EQ(start.runToLevel(), 4);
}

TEST(Startup, AnOlderSaveWithoutASavePathSeedsTheSecondWorkerUpgrades) {
    auto folder = testFolder("older");
    // There is no String_Table here, hence no stored path, which is what makes the start seed
    // Worker2 from upgrade "0".
    writeSave(
        folder,
        {{"Rooms_Table",
          {{"2", roomRow(2, {{"0", 7}})}, {"3", roomRow(3, {{"0", 7}})}, {"1", roomRow(1, {{"0", 4}})}}}});
    Start start(folder);
    start.open();
    EXPECT_EQ(start.room(RoomId::Room3)->GetUpgradeLevel(RoomUpgradeType::Worker2), 7);
    // Room4 stores 7 just like Room3 but is expected to get 3, so its seed is limited where
    // Room3's is not.
    EXPECT_EQ(start.room(RoomId::Room4)->GetUpgradeLevel(RoomUpgradeType::Worker2), 3);
    // Looks for the key itself, which tells a missing entry from one stored with some level.
    EXPECT_FALSE(start.room(RoomId::Room2)->upgradeLevelsDict->count(RoomUpgradeType::Worker2));
}

TEST(Startup, SecondWorkerSeedingTakesTheLowerLevelAndNeverOverwrites) {
    auto folder = testFolder("seed-rules");
    // Key "5" holds the Worker2 level, so Room3's stored 9 must survive even though its upgrade
    // "0" is 4. Room4's 2 lies below the limit of 3 and is seeded unchanged.
    writeSave(folder,
              {{"Rooms_Table", {{"2", roomRow(2, {{"0", 4}, {"5", 9}})}, {"3", roomRow(3, {{"0", 2}})}}}});
    Start start(folder);
    start.open();
    EXPECT_EQ(start.room(RoomId::Room3)->GetUpgradeLevel(RoomUpgradeType::Worker2), 9);
    EXPECT_EQ(start.room(RoomId::Room4)->GetUpgradeLevel(RoomUpgradeType::Worker2), 2);
}

TEST(Startup, ASaveThatKnowsItsPathGetsNoSecondWorkerSeeding) {
    auto folder = testFolder("with-path");
    // Room3 has the same level 7 that is seeded in the older save, so the stored path alone must
    // prevent it.
    writeSave(folder, {{"Rooms_Table", {{"2", roomRow(2, {{"0", 7}})}}},
                       {"String_Table", {{"0", {{"id", 0}, {"value", folder.string()}}}}}});
    Start start(folder);
    start.open();
    EXPECT_FALSE(start.room(RoomId::Room3)->upgradeLevelsDict->count(RoomUpgradeType::Worker2));
}

TEST(Startup, OnlyAVersionOtherThanTheFirstIsRewritten) {
    struct Case {
        std::string stored, expected;
    } cases[] = {{"1.0.0", "1.0.0"}, {"1.2", engine::Application::versionText()}};
    for (const Case& c : cases) {
        auto folder = testFolder("version-" + c.stored);
        writeSave(
            folder,
            {{"String_Table",
              {{"0", {{"id", 0}, {"value", folder.string()}}}, {"1", {{"id", 1}, {"value", c.stored}}}}}});
        Start start(folder);
        start.open();
        EXPECT_EQ(StringSaveTable::Ins()->Get(StringSaveId::SaveVersion)->value, c.expected) << c.stored;
    }
}

TEST(Startup, AMovedSaveKeepsItsProgressAndRemembersTheNewFolder) {
    auto oldFolder = testFolder("moved-old");
    auto folder = testFolder("moved-new");
    // The counts differ, 0 in the old folder and 1 in the new one, so reading back 1 shows that
    // the old file did not replace the newer progress.
    writeSave(oldFolder, {{"Int_Table", {{"4", {{"id", 4}, {"value", 0}}}}}});
    writeSave(folder, {{"Int_Table", {{"4", {{"id", 4}, {"value", 1}}}}},
                       {"String_Table", {{"0", {{"id", 0}, {"value", oldFolder.string()}}}}}});
    engine::LogCapture capture;
    Start start(folder);
    start.open();
    EXPECT_TRUE(capture.contains("SaveModule:: Using Prev Version Files"));
    EXPECT_EQ(StringSaveTable::Ins()->Get(StringSaveId::SavePath)->value, folder.string());
    EXPECT_EQ(IntSaveTable::Ins()->Get(IntSaveId::RenovateIndex)->value, 1) << "the newer progress stays";
    EXPECT_EQ(start.runToLevel(), 3);
}

TEST(Startup, ASecondFaderInALaterSceneDestroysItself) {
    auto folder = testFolder("second-fader");
    std::filesystem::remove_all(folder);
    Start start(folder);
    start.open();
    SceneTransitioner* first = SceneTransitioner::Ins();
    start.scenes.loadSceneNow(1);
    // Destroyed objects stay in the world until a flush, so without this call the duplicate could
    // still be counted.
    start.world.flushDestroyed();
    EXPECT_EQ(SceneTransitioner::Ins(), first);
    EXPECT_EQ(start.world.findObjectsOfType<SceneTransitioner>().size(), 1u);
}

}  // namespace
