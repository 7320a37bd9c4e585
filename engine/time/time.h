#pragma once
// Frame time as every system reads it. One instance lives in the frame loop; tests may
// make their own and advance it by hand.

#include <cstdint>

namespace engine {

struct Time {
    double time = 0;          // scaled game time since start, seconds
    double realTime = 0;      // unscaled time since start, seconds
    float deltaTime = 0;      // scaled duration of this frame
    float realDeltaTime = 0;  // unscaled duration of this frame
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;  // physics step, scaled seconds
    double fixedTime = 0;          // scaled time the physics steps have reached
    int64_t frameCount = 0;        // frames begun so far; the first frame is 1

    // Begins a frame that lasted `realSeconds` of unscaled time.
    void beginFrame(float realSeconds) {
        realDeltaTime = realSeconds;
        deltaTime = realSeconds * timeScale;
        realTime += realSeconds;
        time += deltaTime;
        ++frameCount;
    }
};

// How the frame loop measures a frame.
enum class ClockMode {
    Free,              // real elapsed time (window)
    FixedStep,         // a fixed step paced to the wall clock (headless)
    AsFastAsPossible,  // a fixed step with no pacing (simulation)
};

}  // namespace engine
