#pragma once
// Binds the room sound record, its id names and the room sound components to the data layer.
// Call once at start-up, before the first load.

namespace game {

void registerRoomSfxTypes();

}  // namespace game
