#pragma once
// The level's progress moments over a run, for the end-of-run summary and the simulator: when
// each room reached each of its platform levels, when the first manager was hired, when the
// player renovated, and what was bought (room levels, upgrade steps, room unlocks).
//
// It watches the rooms' saved state once a frame, so whatever raised a level (a purchase, a
// rewarded video, a gift) counts; the times are game seconds of the frame that showed it.

#include "engine/object/world.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class RunProgress {
public:
    // Called once a frame, after the updates.
    void sample(engine::World& world);
    // "  Juice Press reached level 10 at 412.3 s", "first manager hired at 95.0 s", ...
    void print() const;

    struct Milestone {
        std::string room;
        int level = 0;
        double time = 0;
    };
    const std::vector<Milestone>& milestones() const { return _milestones; }
    std::optional<double> firstManager() const { return _firstManager; }
    std::optional<double> firstRenovation() const { return _firstRenovation; }
    long levelsBought() const { return _levels; }
    long upgradesBought() const { return _upgrades; }
    long unlocksBought() const { return _unlocks; }

private:
    struct RoomState {
        int level = 0;
        int upgrades = 0;
        bool open = false;
    };
    // What the saved state was read at: it is read again only when one of them changed.
    struct Seen {
        const void* rooms = nullptr;
        uint64_t roomAlert = 0, intAlert = 0;
        bool operator==(const Seen&) const = default;
    };
    std::optional<Seen> _seen;
    std::map<std::string, RoomState> _rooms;  // by room name: the last state seen
    std::vector<Milestone> _milestones;
    std::optional<double> _firstManager, _firstRenovation;
    std::optional<int> _renovations;  // the saved count when first seen
    long _levels = 0, _upgrades = 0, _unlocks = 0;
};
