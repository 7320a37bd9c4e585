/*
 * Climbs from an object to its room, the room's record and the upgrade, turning each missing link
 * into null so that one check at the end covers them all.
 */
#include "game/rooms_scene/room_upgrade_lookup.h"

#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "game/rooms_scene/room.h"

namespace game {

RoomUpgrade* FindRoomUpgrade(const engine::GameObject& object, RoomUpgradeType type, MissingUpgrade missing) {
    const Room* room = object.getComponentInParent<Room>(engine::IncludeInactive::Yes);
    RoomSO* record = room ? room->roomSO() : nullptr;
    RoomUpgrade* upgrade = record ? record->GetRoomUpgradeOfType(type) : nullptr;
    // The text is the same whichever link was missing: room, record or upgrade.
    if (!upgrade && missing == MissingUpgrade::IsAnError)
        engine::log::error(
            engine::formatText("no room with a {0} upgrade above this object", roomUpgradeTypeName(type)),
            object.name());
    return upgrade;
}

}  // namespace game
