#pragma once
// Binds the room record, its upgrades and steps and the room enums to the asset library.
// Call once at start-up, before the first load; the manager records must be bound too.

namespace game {

void registerRoomRecords();

}  // namespace game
