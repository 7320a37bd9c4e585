#pragma once
// Runs frames in this order:
//   Input -> Physics (fixed steps, each followed by its contact reports) -> FirstFrame ->
//   Update -> Routines -> Tweens -> AfterUpdate -> EndOfFrame -> SaveFlush -> Render ->
//   SceneSwitch (pending scene load, then deferred destruction).
// Engine areas and the game plug systems into the phases they own (a tween runner into
// Tweens, the save flush into SaveFlush, a renderer into Render); within a phase systems run
// in the order they were added, after the world's own dispatch for that phase.

#include "engine/app/application.h"
#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class FramePhase {
    Input,
    Physics,
    FirstFrame,
    Update,
    Routines,
    Tweens,
    AfterUpdate,
    EndOfFrame,
    SaveFlush,
    Render,
    SceneSwitch,
    Count
};

class FrameLoop {
public:
    // The newest loop becomes current() until it is destroyed.
    FrameLoop(World& world, SceneManager& scenes, Input& input, Application& app);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;
    static FrameLoop* current();

    // Free: real time; FixedStep: `step` seconds a frame, paced to the wall clock;
    // AsFastAsPossible: `step` seconds a frame with no pacing.
    void setClock(ClockMode mode, float step = 1.f / 60.f);
    ClockMode clockMode() const { return _mode; }

    void addSystem(FramePhase phase, std::string name, std::function<void()> run);
    bool hasSystem(FramePhase phase, std::string_view name) const;

    void runFrame();
    // Runs frames until the application quits or `stop` says so.
    void run(const std::function<bool()>& stop = {});

    // Wall-clock cost of the last frame's logic and of every frame so far, in microseconds.
    double lastFrameMicros() const { return _lastFrameMicros; }
    const std::vector<float>& frameMicros() const { return _frameMicros; }
    void keepFrameCosts(bool keep) { _keepCosts = keep; }

    World& world() { return _world; }
    SceneManager& scenes() { return _scenes; }
    Input& input() { return _input; }

private:
    struct System {
        FramePhase phase;
        std::string name;
        std::function<void()> run;
    };
    void runSystems(FramePhase phase);
    float measureFrame();

    World& _world;
    SceneManager& _scenes;
    Input& _input;
    Application& _app;
    FrameLoop* _previous = nullptr;
    ClockMode _mode = ClockMode::AsFastAsPossible;
    float _step = 1.f / 60.f;
    std::vector<System> _systems[int(FramePhase::Count)];
    std::chrono::steady_clock::time_point _last;
    std::chrono::steady_clock::time_point _paceStart;
    double _pacedSeconds = 0;
    bool _started = false;
    double _lastFrameMicros = 0;
    std::vector<float> _frameMicros;
    bool _keepCosts = false;
};

}  // namespace engine
