#pragma once
// The run's own copies of room records. The asset library's records are shared and read-only,
// while a room record carries play state (its events and cached save row); every room and
// reader that names the same record path gets the same copy, made on first use and kept for
// the run. Main thread only.

#include "engine/assets/record_ref.h"
#include "game/rooms/room_so.h"

namespace game {

class RoomSO_Finder {
public:
    // The copy of the record `ref` names; null for an empty reference.
    static RoomSO* GetRoomSO(const engine::RecordRef<RoomSO>& ref);
    // Forgets every copy; records handed out before dangle. For tests and tools.
    static void reset();
};

}  // namespace game
