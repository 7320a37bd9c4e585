#include "game/rooms_scene/room_double.h"

namespace game {

void RoomDouble::onCreate() {
    Room::onCreate();
    RoomSO* record = roomSO();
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

}  // namespace game
