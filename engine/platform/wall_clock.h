#pragma once
// The date and time of day as the player's device knows it. Everything that runs on the wall
// clock (offer timers, notification fire times) reads WallClock::now(), so a test can steer
// it: set it to a moment, move it on, and release it to follow the system clock again.

#include <chrono>

namespace engine {

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint now();

    // From now on now() reads `at`, moving only when advance() is called.
    static void steer(TimePoint at);
    static void advance(std::chrono::system_clock::duration by);
    static void release();
    static bool steered();
};

// Steers the wall clock for a scope (a test) and releases it at the end.
class SteeredWallClock {
public:
    explicit SteeredWallClock(WallClock::TimePoint at) { WallClock::steer(at); }
    ~SteeredWallClock() { WallClock::release(); }
    SteeredWallClock(const SteeredWallClock&) = delete;
    SteeredWallClock& operator=(const SteeredWallClock&) = delete;
};

}  // namespace engine
