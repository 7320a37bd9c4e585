#pragma once
// The record of the rooms manager's current room, which every piece of the room interface shows.

#include "game/rooms_scene/room.h"
#include "game/rooms_scene/rooms_manager.h"

namespace game {

// Null while there is no rooms manager, no room or no record.
inline RoomSO* currentRoomRecord() {
    RoomsManager* rooms = RoomsManager::Ins();
    Room* room = rooms ? rooms->curRoom() : nullptr;
    return room ? room->roomSO() : nullptr;
}

}  // namespace game
