/*
 * These tests load scenes by build index and check when the switch happens and which objects
 * survive it. loadSceneNow() switches at once, whereas loadScene() and loadSceneAsync() leave the
 * switch to applyPendingSwitch(), which the tests call in place of a frame loop. Marker counts
 * destroyed components, so that losses can be told from survivors.
 */
#include "engine/scene/scene_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace engine {
namespace {

struct Marker : Component {
    // The count is static and shared by the tests, so the fixture sets it back to zero.
    static inline int destroyed = 0;
    void onDestroy() override { ++destroyed; }
};

SceneEntry entryWith(std::string name, std::string object) {
    // The null member means that there is nothing to prepare. The object name is captured by value
    // because the entry is stored and the function runs long after entryWith() has returned.
    return {name, nullptr,
            [object](World&, Scene& s, const std::any&) { s.createObject(object).addComponent<Marker>(); }};
}

class SceneManagerTest : public ::testing::Test {
protected:
    SceneManagerTest() : scenes(world) {
        scenes.addToBuildList(entryWith("start", "starter"));
        scenes.addToBuildList(entryWith("level", "room"));
        Marker::destroyed = 0;
    }
    World world;
    SceneManager scenes;
};

TEST_F(SceneManagerTest, LoadingASceneKeepsSurvivingObjectsAndDestroysTheRest) {
    scenes.loadSceneNow(0);
    GameObject& saved = world.createObject("SaveTable");
    saved.addComponent<Marker>();
    world.keepAcrossLoads(saved);
    Handle<GameObject> starter(world.findObject("starter"));
    ASSERT_TRUE(starter);

    int loaded = -1;
    scenes.sceneLoaded.add(&saved, [&](Scene& s) { loaded = s.buildIndex(); });
    scenes.loadScene(1);
    EXPECT_TRUE(starter) << "the switch waits for the end of the frame";
    scenes.applyPendingSwitch();

    EXPECT_FALSE(starter);
    // Both objects carry a Marker, so 1 means that the starter went and the kept object did not.
    EXPECT_EQ(Marker::destroyed, 1);
    EXPECT_EQ(loaded, 1);
    EXPECT_NE(world.findObject("SaveTable"), nullptr);
    EXPECT_NE(world.findObject("room"), nullptr);
    EXPECT_EQ(world.activeScene()->name(), "level");
}

TEST_F(SceneManagerTest, ABackgroundLoadSwitchesOnlyAfterItsPreparationIsDone) {
    // The flag is atomic because the preparation polls it on another thread. Run on the calling
    // thread, the preparation would never end, since release is set further down.
    std::atomic<bool> release{false};
    int index = scenes.addToBuildList(
        {"slow",
         [&]() -> std::any {
             while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
             // The builder casts the result back with any_cast, which throws unless the type
             // matches exactly, so this must be a std::string and not a string literal.
             return std::string("parsed");
         },
         [](World&, Scene& s, const std::any& p) { s.createObject(std::any_cast<std::string>(p)); }});
    auto load = scenes.loadSceneAsync(index);
    scenes.applyPendingSwitch();
    EXPECT_FALSE(load->isDone());
    release = true;
    // The number of tries is limited, so a load that never finishes fails the test instead of
    // hanging it.
    for (int i = 0; i < 1000 && !load->isDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        scenes.applyPendingSwitch();
    }
    EXPECT_TRUE(load->isDone());
    EXPECT_NE(world.findObject("parsed"), nullptr);
}

TEST_F(SceneManagerTest, ABadBuildIndexIsLoggedAndIgnored) {
    scenes.loadSceneNow(0);
    // The build list holds two entries, so index 9 is out of range. Nothing may be left pending,
    // and the current scene must stay as it is.
    scenes.loadScene(9);
    EXPECT_FALSE(scenes.hasPendingLoad());
    EXPECT_NE(world.findObject("starter"), nullptr);
}

}  // namespace
}  // namespace engine
