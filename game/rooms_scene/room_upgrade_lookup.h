#pragma once
// How spawners and workers reach their room's upgrades: the Room among the parents of their
// object (inactive ones included) and its record's upgrade of a type.

#include "game/ids/room_types.h"

namespace engine {
class GameObject;
}

namespace game {

class RoomUpgrade;

enum class MissingUpgrade { IsAnError, IsAllowed };

// The upgrade, or null when the object has no room above it or the record lacks it; logged
// unless the caller works without it (a supply field in a machine room has no grow delay).
RoomUpgrade* FindRoomUpgrade(const engine::GameObject& object, RoomUpgradeType type,
                             MissingUpgrade missing = MissingUpgrade::IsAnError);

}  // namespace game
