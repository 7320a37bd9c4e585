#pragma once
// The end-of-run summary of the level: cash, each room's level and sales (over the whole run
// and over its last quarter), how busy the workers were, and the workers that got stuck.
//
// Once a second of game time it samples the floor; the workers are found by kept searches, so
// the scenes are searched again only when a worker can have been added. A worker is stuck when its walk has gone
// on for more than `kStuckWalkSeconds` without arriving; waiting at a machine, pulling,
// converting or sleeping are not walks. Each stuck worker is named in one warning when first
// seen, and the summary counts them on a line "stuck workers: N".

#include "engine/object/kept_search.h"
#include "engine/object/world.h"
#include "game/ai/ai_mover.h"
#include "game/ai/ai_sleep_controller.h"

#include <set>
#include <string>
#include <vector>

class RunSummary {
public:
    static constexpr double kStuckWalkSeconds = 30;

    // Called once a frame, after the updates.
    void sample(engine::World& world);
    void print(double endTime) const;

    int stuckWorkers() const { return int(_stuck.size()); }
    // Worker samples so far, awake and asleep.
    long busySamples() const { return _busy; }
    long idleSamples() const { return _idle; }

private:
    struct RoomSample {
        bool open = false;
        int sold = 0;
    };
    struct Sample {
        double time = 0;
        std::vector<RoomSample> rooms;  // in the rooms manager's order
    };

    const Sample* sampleAt(double time) const;

    engine::KeptSearch<game::AI_SleepController> _sleepers;
    engine::KeptSearch<game::AI_Mover> _movers;
    double _next = 0;
    long _busy = 0;
    long _idle = 0;
    std::vector<Sample> _samples;
    std::set<std::string> _stuck;
};
