/*
 * Registers the upgrade structs and the room record, whose _roomUpgrades list uses them, under
 * fixed names.
 */
#include "game/rooms/room_records.h"

#include "engine/assets/record_types.h"
#include "game/rooms/room_so.h"

namespace game {

void registerRoomRecords() {
    engine::registerStruct<UpgradeData>("UpgradeData");
    engine::registerStruct<RoomUpgrade>("RoomUpgrade");
    engine::registerRecord<RoomSO>("RoomSO");
}

}  // namespace game
