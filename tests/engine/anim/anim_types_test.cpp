/*
 * Checks animators as scene files describe them, where a component names its controller by a path
 * below the assets folder. The fixture writes one good and one broken controller file, makes their
 * folder the assets root and registers the animation types; build then turns scene text into
 * objects and activates the scene once they are complete. A bad controller does not stop the
 * build: it is counted in problems, explained in the log, and leaves its animator without a
 * controller.
 */
#include "engine/anim/anim_types.h"
#include "tests/support/test_folder.h"

#include "engine/anim/animator.h"
#include "engine/assets/assets_root.h"
#include "engine/log/log.h"
#include "engine/component_registry/component_registry.h"
#include "engine/scene_files/scene_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace engine {
namespace {

// Idle has no clip, and the trigger Go leads to Blink from any state.
const char* kBlink = R"({
  "parameters": [{"name": "Go", "type": "trigger"}],
  "clips": [{"name": "Blink", "length": 1}],
  "states": [{"name": "Idle"}, {"name": "Blink", "clip": "Blink"}],
  "defaultState": "Idle",
  "transitions": [{"from": "Any", "to": "Blink", "conditions": [{"parameter": "Go", "mode": "if"}]}]
})";

// An assets folder of its own, with one good controller file and one broken one.
class AnimTypesTest : public ::testing::Test {
protected:
    AnimTypesTest() {
        root = freshTestFolder("anim-types");
        std::filesystem::create_directories(root / "animations");
        // Each temporary stream closes at the end of its statement, so both files are complete
        // before a scene asks for them.
        std::ofstream(root / "animations/blink.controller.json") << kBlink;
        std::ofstream(root / "animations/broken.controller.json") << R"({"states": [)";
        setAssetsRoot(root);
        registerAnimTypes();
        ComponentRegistry::instance().installCloneFixup(world);
    }
    // The assets root is shared by the whole process, so it must not go on pointing at this test's
    // folder.
    ~AnimTypesTest() override { setAssetsRoot({}); }

    Scene& build(const std::string& text) {
        // Created not live, so that no object runs before all the fields from the file are set;
        // activateScene below brings it to life.
        Scene& scene = world.createScene("anim", -1, World::Live::No);
        problems = buildScene(world, scene, SceneFileData{"anim.scene.json", nlohmann::json::parse(text)});
        world.activateScene(scene);
        return scene;
    }

    std::filesystem::path root;
    LogCapture log;
    World world;
    int problems = 0;
};

TEST_F(AnimTypesTest, AnimatorsNamingOneControllerFileShareItAndPlayIt) {
    Scene& scene = build(R"({"objects": [
        {"name": "A", "components": [{"$type": "Animator", "controller": "animations/blink.controller.json", "speed": 2}]},
        {"name": "B", "components": [{"$type": "Animator", "controller": "animations/blink.controller.json"}]}]})");
    // Stops the test here if the build had problems, because the lines below use the components
    // without a null check.
    ASSERT_EQ(problems, 0) << ::testing::PrintToString(log.texts());
    auto* a = scene.root(0).getComponent<Animator>();
    auto* b = scene.root(1).getComponent<Animator>();
    ASSERT_NE(a->controller(), nullptr);
    EXPECT_EQ(a->controller(), b->controller()) << "the file is read once";
    // Loading the file directly gives the same object too, so sharing is a matter of the path and
    // not of one scene's build.
    EXPECT_EQ(a->controller(), loadAnimatorControllerFile("animations/blink.controller.json").get());
    EXPECT_EQ(a->speed(), 2);
    EXPECT_EQ(b->speed(), 1);

    EXPECT_EQ(a->currentState(), "Idle");
    a->setTrigger("Go");
    a->advance(0.25f);
    EXPECT_EQ(a->currentState(), "Blink");
    // The transition is taken at the start of the step and the whole step then plays in Blink:
    // 0.25 s at speed 2 makes 0.5.
    EXPECT_FLOAT_EQ(a->stateTime(), 0.5f) << "the authored speed plays the clip twice as fast";
    EXPECT_EQ(log.countAtLevel(LogLevel::Warning), 0) << ::testing::PrintToString(log.texts());
}

TEST_F(AnimTypesTest, AClonedAnimatorKeepsItsControllerAndSavesItsPath) {
    Scene& scene = build(R"({"objects": [{"name": "A", "components": [
        {"$type": "Animator", "controller": "animations/blink.controller.json", "speed": 3}]}]})");
    GameObject& copy = world.instantiate(scene.root(0));
    auto* animator = copy.getComponent<Animator>();
    EXPECT_EQ(animator->controller(), scene.root(0).getComponent<Animator>()->controller());
    EXPECT_EQ(animator->speed(), 3);
    EXPECT_TRUE(animator->hasParameter("Go"));

    nlohmann::json saved = saveSceneFile({&copy});
    const nlohmann::json& fields = saved["objects"][0]["components"][0];
    // The file gets the path back and not the controller's contents, so a saved copy can share the
    // controller again when loaded.
    EXPECT_EQ(fields["controller"], "animations/blink.controller.json");
}

TEST_F(AnimTypesTest, AControllerThatCannotBeLoadedIsReportedAndLeavesTheAnimatorEmpty) {
    struct Case {
        const char* path;
        const char* why;
    };
    // The three ways to fail: no such file, a file that does not parse, and a path that climbs out
    // of the assets folder.
    for (const Case& c : {Case{"animations/none.controller.json", "not found"},
                          Case{"animations/broken.controller.json", "is not a valid controller"},
                          Case{"../blink.controller.json", "is outside the assets folder"}}) {
        SCOPED_TRACE(c.path);
        // The log keeps growing otherwise, and a line from an earlier case could satisfy the
        // search below.
        log.clear();
        Scene& scene =
            build(std::string(
                      R"({"objects": [{"name": "A", "components": [{"$type": "Animator", "controller": ")") +
                  c.path + R"("}]}]})");
        // One problem for each case, and the object and its animator are built all the same, which
        // the next line relies on.
        EXPECT_EQ(problems, 1);
        EXPECT_EQ(scene.root(0).getComponent<Animator>()->controller(), nullptr);
        bool told = false;
        for (const std::string& line : log.texts()) told = told || line.find(c.why) != std::string::npos;
        EXPECT_TRUE(told) << ::testing::PrintToString(log.texts());
    }
}

}  // namespace
}  // namespace engine
