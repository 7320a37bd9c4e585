#pragma once
// A running game on its own data folder with a build list of `scenes` trivial scenes (each
// holds one object named after it), so the overlay's level list and scene loads have
// something to list and open.

#include "engine/app/application.h"
#include "engine/app/frame_loop.h"
#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/test_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace game::test {

struct OverlayGame {
    engine::Application app;
    engine::World world;
    engine::SceneManager scenes{world};
    engine::Input input;
    engine::FrameLoop loop{world, scenes, input, app};

    OverlayGame(const std::string& name, int sceneCount) {
        app.setPersistentDataPath(freshTestFolder("debug-overlay-" + name));
        std::vector<engine::SceneEntry> entries;
        const char* names[] = {"sdk", "start", "level1", "level2", "level3"};
        for (int i = 0; i < sceneCount; ++i)
            entries.push_back({.name = names[i], .prepare = nullptr,
                               .build = [n = std::string(names[i])](engine::World& w, engine::Scene& s,
                                                                      const std::any&) { w.createObjectIn(s, n); }});
        scenes.setBuildList(std::move(entries));
        scenes.loadSceneNow(1);
        loop.setClock(engine::ClockMode::AsFastAsPossible);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) loop.runFrame();
    }
    std::string sceneName() const {
        engine::Scene* scene = scenes.currentScene();
        return scene ? scene->name() : "";
    }
};

inline std::string testName() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

}  // namespace game::test
