/*
 * Looks up a room sound record by scanning for a matching id, where the first match wins over
 * duplicates, and names the data fields that fill a record.
 */
#include "game/room_sfx/room_sfx_so.h"

#include "engine/assets/field_list.h"
#include "engine/assets/enum_names.h"
#include "engine/assets/record_types.h"
#include "game/core/record_finder.h"

namespace game {

const RoomSFX_SO* RoomSFX_SO_Finder::GetSFX_SO(RoomSFX_Id id) {
    return RecordFinder<RoomSFX_SO>::first([id](const RoomSFX_SO& r) { return r.id == id; },
                                           "{0} of id {1} not found", roomSfxIdName(id));
}

void RoomSFX_SO::bindFields(engine::FieldBinder<RoomSFX_SO>& fields) {
    fields.field("id", &RoomSFX_SO::id)
        .field("clip", &RoomSFX_SO::clip)
        .field("volume", &RoomSFX_SO::volume);
}

}  // namespace game
