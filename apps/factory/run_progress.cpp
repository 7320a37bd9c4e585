/*
 * Finds progress by comparing the rooms' saved state with the state last seen. sample() skips
 * frames in which nothing it reads has changed, takes a room's first sighting as its baseline, and
 * adds later rises to the totals that print() reports.
 */
#include "run_progress.h"

#include "game/core/general_save_tables.h"
#include "game/rooms/room_save_table.h"
#include "game/rooms/room_so.h"
#include "game/rooms/room_upgrade.h"
#include "game/rooms_scene/room.h"
#include "game/rooms_scene/rooms_manager.h"

#include <algorithm>
#include <cstdio>

using namespace game;

void RunProgress::sample(engine::World& world) {
    // Levels, upgrades, unlocks and hired managers are in the rooms' table, renovations in the
    // int table: nothing to look at in a frame neither table was alerted in.
    RoomsManager* rooms = RoomsManager::Ins();
    // The manager's pointer is part of the key, so rooms that appear or are replaced get read even
    // if neither table has changed.
    const Seen seen{rooms, RoomSaveTable::Ins()->alertStamp(), IntSaveTable::Ins()->alertStamp()};
    if (_seen == seen) return;
    _seen = seen;
    const double now = world.time().time;
    if (const IntSaveRow* renovations = IntSaveTable::Ins()->Get(IntSaveId::RenovateIndex)) {
        // The first count seen is the baseline: a save that starts at 2 records nothing until the
        // count reaches 3.
        if (!_renovations) _renovations = renovations->value;
        else if (renovations->value > *_renovations && !_firstRenovation) _firstRenovation = now;
    } else if (!_renovations) {
        // With no row yet the baseline is 0, so a row that later appears with 1 counts as the
        // first renovation.
        _renovations = 0;
    }
    if (!rooms) return;
    for (const auto& handle : rooms->rooms()) {
        RoomSO* so = handle ? handle->roomSO() : nullptr;
        if (!so) continue;
        RoomState state{so->curRoomLevel(), 0, so->IsUnlocked()};
        for (RoomUpgrade& upgrade : so->GetRoomUpgrades()) state.upgrades += upgrade._curLevel();
        if (!_firstManager && so->hiredManagerId() != ManagerId::None) _firstManager = now;
        auto [it, first] = _rooms.try_emplace(so->roomName, state);
        RoomState& last = it->second;
        if (!first) {
            // Falls add nothing but do become the new baseline: levels going 5, 8, 1, 2 add 3, 0
            // and 1.
            _levels += std::max(0, state.level - last.level);
            _upgrades += std::max(0, state.upgrades - last.upgrades);
            _unlocks += state.open && !last.open ? 1 : 0;
        }
        // A platform level counts once it is reached, also when the run began past it.
        for (int level : so->_productionPlatformUnlockLevels)
            if (state.level >= level && (first || last.level < level)) _milestones.push_back({so->roomName, level, now});
        // Stored last, since the tests above need the old values. A jump from 9 to 26 past
        // platform levels 10 and 25 records two milestones with the same time.
        last = state;
    }
}

void RunProgress::print() const {
    for (const Milestone& m : _milestones)
        std::printf("  %s reached level %d at %.1f s\n", m.room.c_str(), m.level, m.time);
    if (_firstManager) std::printf("first manager hired at %.1f s\n", *_firstManager);
    else std::printf("first manager hired: never\n");
    if (_firstRenovation) std::printf("first renovation at %.1f s\n", *_firstRenovation);
    else std::printf("first renovation: never\n");
    std::printf("bought: %ld room levels, %ld upgrade steps, %ld room unlocks\n", _levels, _upgrades, _unlocks);
}
