#include "game/room_sfx/room_sfx_so.h"

#include "game/core/record_finder.h"

namespace game {

const RoomSFX_SO* RoomSFX_SO_Finder::GetSFX_SO(RoomSFX_Id id) {
    return RecordFinder<RoomSFX_SO>::first([id](const RoomSFX_SO& r) { return r.id == id; },
                                           "{0} of id {1} not found", roomSfxIdName(id));
}

}  // namespace game
