/*
 * Reads the system clock unless a steered moment is set; one mutex guards that moment, so each
 * call sees or changes it as a whole.
 */
#include "engine/platform/wall_clock.h"

#include <mutex>
#include <optional>

namespace engine {

namespace {
std::mutex gClockMutex;
std::optional<WallClock::TimePoint> gSteeredAt;
}  // namespace

WallClock::TimePoint WallClock::now() {
    std::lock_guard lock(gClockMutex);
    return gSteeredAt ? *gSteeredAt : std::chrono::system_clock::now();
}

void WallClock::steer(TimePoint at) {
    std::lock_guard lock(gClockMutex);
    gSteeredAt = at;
}

void WallClock::advance(std::chrono::system_clock::duration by) {
    std::lock_guard lock(gClockMutex);
    // On an unsteered clock this takes the present moment as its start, so time stands still from
    // here on until release().
    gSteeredAt = (gSteeredAt ? *gSteeredAt : std::chrono::system_clock::now()) + by;
}

void WallClock::release() {
    std::lock_guard lock(gClockMutex);
    gSteeredAt.reset();
}

bool WallClock::steered() {
    std::lock_guard lock(gClockMutex);
    return gSteeredAt.has_value();
}

}  // namespace engine
