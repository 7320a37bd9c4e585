#pragma once
// One run of the game: the engine objects, the build list and the systems plugged into the
// frame loop. `factory play` makes one; tests of the whole program can too.

#include "engine/app/application.h"
#include "engine/app/frame_loop.h"
#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/event_system.h"

#include <filesystem>
#include <string>

struct SessionOptions {
    std::filesystem::path dataDir;  // empty: the default persistent data folder
    bool editorPlay = false;
    engine::ClockMode clock = engine::ClockMode::FixedStep;
    float step = 1.f / 60.f;  // game seconds a frame for the fixed clocks
};

class GameSession {
public:
    explicit GameSession(const SessionOptions& options);
    ~GameSession();

    // Opens the SDK scene (build index 0); everything else follows from it.
    void boot();
    // Opens one scene file by name ("camera_test" is scenes/camera_test.scene.json) instead of
    // the start sequence; false when there is no such file.
    bool bootScene(const std::string& name);
    void runFrame() { loop.runFrame(); }

    engine::Application app;
    engine::World world;
    engine::SceneManager scenes{world};
    engine::Input input;
    engine::FrameLoop loop{world, scenes, input, app};
    engine::Tweens tweens;
    engine::EventSystem uiEvents;

private:
    void makeBuildList();
};
