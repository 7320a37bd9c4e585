/*
 * These tests read the build list and scene files from the test assets and load the scenes through
 * SceneManager. readBuildList() turns the file into entries, and their scenes are built either at
 * once or after a background parse followed by applyPendingSwitch(). The captured log is compared
 * as a whole, so an unexpected extra line fails a test too.
 */
#include "scene_test_types.h"

#include "engine/assets/assets_root.h"
#include "engine/log/log.h"
#include "engine/scene_files/build_list.h"
#include "engine/scene_files/templates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace engine {
namespace {

using namespace testing_types;

class BuildListTest : public ::testing::Test {
protected:
    // Templates, the assets root and the created count are shared by the whole program. They are
    // set before each test, and the destructor clears the first two again for whatever runs next.
    BuildListTest() {
        registerTypes();
        setAssetsRoot(std::filesystem::path(FACTORY_SOURCE_DIR) / "tests/data/scene_assets");
        Templates::instance().clear();
        Sample::created = 0;
    }
    ~BuildListTest() override {
        Templates::instance().clear();
        setAssetsRoot({});
    }
    LogCapture log;
    World world;
    SceneManager scenes{world};
};

TEST_F(BuildListTest, TheBuildListFileGivesSceneEntriesThatLoadAndRun) {
    scenes.setBuildList(readBuildList());
    ASSERT_EQ(scenes.buildCount(), 3);
    EXPECT_EQ(scenes.entry(0)->name, "first");
    EXPECT_EQ(scenes.buildIndexOf("second"), 2)
        << "a missing file keeps its place, so later indexes stay put";
    EXPECT_EQ(log.texts(),
              std::vector<std::string>{
                  "scenes/build_list.json: /scenes/1: scene file \"scenes/gone.scene.json\" not found"});

    Scene* scene = scenes.loadSceneNow(0);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->name(), "first");
    EXPECT_TRUE(scene->isLive());
    EXPECT_EQ(Sample::created, 2);
    auto* door = world.findObject("Door")->getComponent<Sample>();
    // The door's reference to its peer must point at the component in the loaded scene, not just
    // be set.
    EXPECT_EQ(door->peer.get(), world.findObject("Bell")->getComponent<Sample>());
}

TEST_F(BuildListTest, ASceneFileIsParsedInTheBackgroundAndBuiltAtTheSwitch) {
    scenes.setBuildList(readBuildList());
    auto load = scenes.loadSceneAsync(2);
    ASSERT_TRUE(load);
    // The switch happens inside applyPendingSwitch(), so the loop has to keep calling it; waiting
    // alone would never finish the load.
    for (int i = 0; i < 2000 && !load->isDone(); ++i) {
        scenes.applyPendingSwitch();
        if (!load->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(load->isDone());
    EXPECT_EQ(world.findObject("Second")->getComponent<Sample>()->label, "second");
}

TEST_F(BuildListTest, LoadingAMissingSceneFileGivesAnEmptySceneAndAnErrorLine) {
    scenes.setBuildList(readBuildList());
    // Reading the list has already logged the missing file once. Clearing the log leaves the line
    // written by the load itself.
    log.clear();
    Scene* scene = scenes.loadSceneNow(1);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->rootCount(), 0u);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"scenes/gone.scene.json: file not found"});
}

}  // namespace
}  // namespace engine
