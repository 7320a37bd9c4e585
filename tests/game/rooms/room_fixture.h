#pragma once
// Rooms built in code, on the level fixture.

#include "game/rooms/room_so.h"
#include "tests/game/managers/level_fixture.h"

#include <utility>
#include <vector>

namespace game::test {

inline RoomUpgrade upgrade(RoomId room, RoomUpgradeType type, std::vector<UpgradeData> steps) {
    RoomUpgrade u;
    u.roomId = room;
    u.upgradeType = type;
    u.upgradesAr = std::move(steps);
    return u;
}

}  // namespace game::test
