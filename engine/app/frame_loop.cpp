/*
 * Drives a frame from one clock reading to its last clean-up. runFrame takes the step from
 * measureFrame, hands it to the world's Time, opens the input frame, and then alternates the
 * world's own dispatch with the systems added for the same phase. The clock mode decides how the
 * step is found and whether the thread sleeps; run repeats frames until it is told to stop.
 */
#include "engine/app/frame_loop.h"

#include <algorithm>
#include <thread>

namespace engine {

namespace {
// A long stall of the real clock (a debugger, a slow disk) must not turn into a burst of
// catch-up steps; a fixed step is advanced as asked.
constexpr float kMaxFrameSeconds = 0.25f;
FrameLoop* gCurrentLoop = nullptr;
}  // namespace

// _previous is filled from gCurrentLoop before the body overwrites it, so nested loops form a
// chain: destroying the newest one makes the loop before it current again.
FrameLoop::FrameLoop(World& world, SceneManager& scenes, Input& input, Application& app)
    : _world(world), _scenes(scenes), _input(input), _app(app), _previous(gCurrentLoop) {
    gCurrentLoop = this;
}

FrameLoop::~FrameLoop() {
    if (gCurrentLoop == this) gCurrentLoop = _previous;
}

FrameLoop* FrameLoop::current() {
    return gCurrentLoop;
}

void FrameLoop::setClock(ClockMode mode, float step) {
    _mode = mode;
    _step = step;
    // Makes the next measureFrame take fresh starting points, so time spent before the change
    // counts neither as a frame nor as lateness in pacing.
    _started = false;
}

void FrameLoop::addSystem(FramePhase phase, std::string name, std::function<void()> run) {
    _systems[int(phase)].push_back({phase, std::move(name), std::move(run)});
}

bool FrameLoop::hasSystem(FramePhase phase, std::string_view name) const {
    const auto& list = _systems[int(phase)];
    return std::any_of(list.begin(), list.end(), [&](const System& s) { return s.name == name; });
}

void FrameLoop::runSystems(FramePhase phase) {
    auto& list = _systems[int(phase)];
    for (size_t i = 0; i < list.size(); ++i) list[i].run();
}

float FrameLoop::measureFrame() {
    using clock = std::chrono::steady_clock;
    auto now = clock::now();
    if (!_started) {
        _started = true;
        _last = now;
        _paceStart = now;
        _pacedSeconds = 0;
        // There is no earlier reading to subtract from yet, so a free clock reports no time while
        // the stepped modes already advance a full step.
        return _mode == ClockMode::Free ? 0.f : _step;
    }
    switch (_mode) {
        case ClockMode::Free: {
            int fps = _app.targetFrameRate();
            if (fps > 0) {
                auto target = _last + std::chrono::duration<double>(1.0 / fps);
                if (now < target) {
                    // At 50 frames a second the target is 20 ms after the last reading: a frame
                    // that took 5 ms sleeps about 15. The clock is read again so that the returned
                    // time includes the sleep.
                    std::this_thread::sleep_until(target);
                    now = clock::now();
                }
            }
            float dt = std::chrono::duration<float>(now - _last).count();
            _last = now;
            return dt;
        }
        case ClockMode::FixedStep: {
            _pacedSeconds += _step;
            // The target is counted from _paceStart and not from the last frame, so sleeping
            // slightly too long does not add up. After a slow frame the next ones skip the sleep
            // until they have caught up.
            auto target = _paceStart + std::chrono::duration_cast<clock::duration>(
                                           std::chrono::duration<double>(_pacedSeconds));
            if (now < target) std::this_thread::sleep_until(target);
            _last = clock::now();
            return _step;
        }
        case ClockMode::AsFastAsPossible:
            _last = now;
            return _step;
    }
    return _step;
}

void FrameLoop::runFrame() {
    float dt = measureFrame();
    // measureFrame has already moved _last to now, so whatever is cut off here is dropped and not
    // carried into the next frame.
    if (_mode == ClockMode::Free) dt = std::min(dt, kMaxFrameSeconds);
    // Taken after measureFrame so that the pacing sleep is left out of the frame's cost; logicEnd
    // likewise leaves out rendering and the scene switch.
    auto begin = std::chrono::steady_clock::now();
    Time& time = _world.time();
    time.beginFrame(dt);

    _input.beginFrame();
    runSystems(FramePhase::Input);

    // Physics sub-steps cover the whole frame, however long its step. The tolerance keeps
    // float steps from drifting a whole step behind the frame time.
    while (time.fixedTime + time.fixedDeltaTime <= time.time + 1e-6) {
        // Moved before the step runs, so the step and its systems see the time at its end. With a
        // fixed step of 0.02, fixedTime at 0 and frame time at 0.05, steps run at 0.02 and 0.04,
        // and the remaining 0.01 waits for a later frame.
        time.fixedTime += time.fixedDeltaTime;
        _world.runPhysicsStep();
        runSystems(FramePhase::Physics);
    }

    _world.runFirstFrames();
    runSystems(FramePhase::FirstFrame);
    _world.runUpdates();
    runSystems(FramePhase::Update);
    _world.runRoutines();
    runSystems(FramePhase::Routines);
    runSystems(FramePhase::Tweens);
    _world.runAfterUpdates();
    runSystems(FramePhase::AfterUpdate);
    _world.runEndOfFrame();
    runSystems(FramePhase::EndOfFrame);
    runSystems(FramePhase::SaveFlush);
    auto logicEnd = std::chrono::steady_clock::now();
    runSystems(FramePhase::Render);
    _scenes.applyPendingSwitch();
    _world.flushDestroyed();
    runSystems(FramePhase::SceneSwitch);

    _lastFrameMicros = std::chrono::duration<double, std::micro>(logicEnd - begin).count();
    if (_keepCosts) _frameMicros.push_back(float(_lastFrameMicros));
}

// Both conditions are tested before a frame, so a quit requested earlier runs none. An empty
// `stop` is checked first because calling an empty std::function throws.
void FrameLoop::run(const std::function<bool()>& stop) {
    while (!_app.quitRequested() && !(stop && stop())) runFrame();
}

}  // namespace engine
