/*
 * Adds a second worker line to a room, using the counting and activation helpers of Room. Creation
 * and destruction each run the Room version first, then add or remove the Worker2 subscription on
 * the same record.
 */
#include "game/rooms_scene/room_double.h"
#include "engine/assets/field_list.h"
#include "engine/assets/record_types.h"

namespace game {

void RoomDouble::onCreate() {
    Room::onCreate();
    RoomSO* record = roomSO();
    // Room::onCreate() has already logged the missing record, so this returns quietly.
    if (!record) return;
    if (RoomUpgrade* second = record->GetRoomUpgradeOfType(RoomUpgradeType::Worker2))
        second->onUpgrade.add(this, &RoomDouble::RefreshSecondWorkers);
    RefreshSecondWorkers();
}

void RoomDouble::onDestroy() {
    Room::onDestroy();
    RoomSO* record = roomSO();
    if (!record) return;
    if (RoomUpgrade* second = record->GetRoomUpgradeOfType(RoomUpgradeType::Worker2))
        second->onUpgrade.remove(this, &RoomDouble::RefreshSecondWorkers);
}

void RoomDouble::RefreshSecondWorkers() {
    if (std::optional<int> count = upgradeCount(RoomUpgradeType::Worker2))
        activateFirst(_secondWorkers, *count);
}

void RoomDouble::bindFields(engine::FieldBinder<RoomDouble>& fields) {
    bindRoomFields(fields);
    fields.field("_secondWorkers", &RoomDouble::_secondWorkers);
}

}  // namespace game
