#pragma once
// How spawners and workers reach their room's upgrades: the Room among the parents of their
// object (inactive ones included) and its record's upgrade of a type.

#include "game/rooms/room_types.h"

namespace engine {
class GameObject;
}

namespace game {

class RoomUpgrade;

// The upgrade, or null (logged) when the object has no room above it or the record lacks it.
RoomUpgrade* FindRoomUpgrade(const engine::GameObject& object, RoomUpgradeType type);

}  // namespace game
