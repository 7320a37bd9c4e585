#pragma once
// Whether the run presents itself to a player. A simulation switches presentation off: work
// that only shows (particle bursts, haptics, the poses animation curves put on transforms) is
// skipped where it cannot change what happens in the game; animation events and state changes
// go on. Layout, hit testing, the camera's projection and floating texts go on: the bot
// plays by what the screen shows, a "Not Enough Money" text included.

namespace engine {

struct Presentation {
    static bool skipped() { return _skipped; }
    static void setSkipped(bool skipped) { _skipped = skipped; }

private:
    static inline bool _skipped = false;
};

}  // namespace engine
