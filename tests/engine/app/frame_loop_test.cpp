/*
 * Runs whole frames under a fixed clock and checks the order of callbacks, routines and systems,
 * the number of physics steps a frame takes, and when a run ends. Hooks and systems append a word
 * to the shared gOrder list, which the tests compare or count afterwards. Two further tests cover
 * where Application keeps its persistent data; they work through process-wide environment
 * variables, set before the Application is constructed.
 */
#include "engine/app/frame_loop.h"
#include "tests/support/test_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<std::string> gOrder;

struct Phases : Component {
    void onPhysicsStep() override { gOrder.push_back("physics"); }
    void onFirstFrame() override { gOrder.push_back("first"); }
    void onUpdate() override { gOrder.push_back("update"); }
    void afterUpdate() override { gOrder.push_back("after"); }
};

// Never finishes: each pass suspends twice, so it leaves one mark on resuming from nextFrame and
// another on resuming from endOfFrame. Nothing is logged before the first await, so starting the
// routine adds no entry by itself.
Routine routineMarks() {
    while (true) {
        co_await nextFrame();
        gOrder.push_back("routine");
        co_await endOfFrame();
        gOrder.push_back("endOfFrame");
    }
}

class FrameLoopTest : public ::testing::Test {
protected:
    FrameLoopTest() : scenes(world), loop(world, scenes, input, app) {
        gOrder.clear();
        world.createScene("s");
        loop.setClock(ClockMode::AsFastAsPossible, 0.02f);
        for (auto phase : {FramePhase::Tweens, FramePhase::SaveFlush, FramePhase::Render})
            loop.addSystem(phase, "mark",
                           [phase] { gOrder.push_back("system" + std::to_string(int(phase))); });
    }
    // Members are constructed in declaration order, so loop comes last, once the four objects
    // handed to its constructor exist, and is destroyed first.
    Application app;
    World world;
    SceneManager scenes;
    Input input;
    FrameLoop loop;
};

TEST_F(FrameLoopTest, PhasesRunInTheDocumentedOrder) {
    auto& c = world.createObject("o").addComponent<Phases>();
    c.startRoutine(routineMarks());
    loop.runFrame();
    loop.runFrame();
    std::string tweens = "system" + std::to_string(int(FramePhase::Tweens));
    std::string save = "system" + std::to_string(int(FramePhase::SaveFlush));
    std::string render = "system" + std::to_string(int(FramePhase::Render));
    // The search starts past index 0, which must hold "first", and finds the second frame's
    // physics mark, since the first frame has none. The tail is a single frame only because
    // exactly two were run.
    auto secondFrame = std::find(gOrder.begin() + 1, gOrder.end(), "physics");
    std::vector<std::string> second(secondFrame, gOrder.end());
    EXPECT_EQ(second, (std::vector<std::string>{"physics", "update", "routine", tweens, "after", "endOfFrame",
                                                save, render}));
    EXPECT_EQ(gOrder[0], "first") << "no physics step before a component's first frame";
}

TEST_F(FrameLoopTest, PhysicsStepsFollowScaledTime) {
    world.createObject("o").addComponent<Phases>();
    world.time().timeScale = 2.f;  // 0.04 s of game time a frame: two fixed steps of 0.02
    for (int i = 0; i < 10; ++i) loop.runFrame();
    // Two steps a frame, from the second frame on: the first frame's steps come before the
    // component's first frame.
    EXPECT_EQ(std::count(gOrder.begin(), gOrder.end(), "physics"), 18);
    EXPECT_EQ(world.time().frameCount, 10);
    EXPECT_NEAR(world.time().realTime, 0.2, 1e-6);
}

TEST_F(FrameLoopTest, PhysicsSubStepsCoverAHalfSecondStep) {
    loop.setClock(ClockMode::AsFastAsPossible, 0.5f);
    world.createObject("o").addComponent<Phases>();
    for (int i = 0; i < 4; ++i) loop.runFrame();
    // 25 steps of 0.02 s a frame, none dropped: physics time keeps up with game time.
    EXPECT_NEAR(world.time().time, 2.0, 1e-6) << "a fixed step is advanced whole";
    // All four frames advance fixedTime, 4 * 25 * 0.02 = 2.0, though the component sees only 3 *
    // 25 = 75 of those steps.
    EXPECT_NEAR(world.time().fixedTime, world.time().time, 1e-4);
    EXPECT_EQ(std::count(gOrder.begin(), gOrder.end(), "physics"), 75) << "three frames after the first";
}

TEST_F(FrameLoopTest, TheRunStopsWhenTheApplicationQuits) {
    int frames = 0;
    loop.addSystem(FramePhase::Update, "quitter", [&] {
        if (++frames == 3) app.quit();
    });
    loop.run();
    EXPECT_EQ(frames, 3);
}

TEST(Application, ThePersistentDataFolderComesFromTheEnvironmentUnlessSetByHand) {
    std::string base = testScratchRoot().string();
    setenv("FACTORY_DATA_DIR", (base + "/app-data").c_str(), 1);
    Application app;
    EXPECT_EQ(app.persistentDataPath(), base + "/app-data");
    EXPECT_TRUE(std::filesystem::is_directory(app.persistentDataPath()));
    app.setPersistentDataPath(base + "/other");
    EXPECT_EQ(app.persistentDataPath(), base + "/other");
    EXPECT_EQ(Application::current(), &app);
    EXPECT_FALSE(Application::versionText().empty());
    unsetenv("FACTORY_DATA_DIR");
}

// A run with its own folder must not make the default one: a home that cannot be written to
// would otherwise print an error for a folder nobody uses.
TEST(Application, OnlyTheDataFolderInUseIsCreated) {
    std::filesystem::path home = freshTestFolder("app-home");
    std::filesystem::path chosen = home.parent_path() / "app-chosen-data";
    std::filesystem::remove_all(chosen);
    // Copied into a string because the pointer from getenv may stop being valid once setenv
    // changes HOME.
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", home.c_str(), 1);
    // With either variable set, the default folder could lie outside home, and the check for
    // .local would prove nothing.
    unsetenv("FACTORY_DATA_DIR");
    unsetenv("XDG_DATA_HOME");
    {
        Application app;
        app.setPersistentDataPath(chosen);
        EXPECT_EQ(app.persistentDataPath(), chosen);
    }
    // Checked after the scope ends, so folders made by the destructor would count too. The earlier
    // remove_all means that a folder found here was made by this run.
    EXPECT_TRUE(std::filesystem::is_directory(chosen));
    EXPECT_FALSE(std::filesystem::exists(home / ".local"));
    setenv("HOME", oldHome.c_str(), 1);
}

}  // namespace
}  // namespace engine
