/*
 * Gives the room sound record and its two components the names that data refers to them by, so
 * changing a string here cuts off data using the old name.
 */
#include "game/room_sfx/room_sfx_types.h"

#include "engine/assets/enum_names.h"
#include "engine/assets/record_types.h"
#include "engine/component_registry/component_registry.h"
#include "game/room_sfx/room_sfx_manager.h"
#include "game/room_sfx/room_sfx_obj.h"
#include "game/room_sfx/room_sfx_so.h"

namespace game {

void registerRoomSfxTypes() {
    engine::registerRecord<RoomSFX_SO>("RoomSFX_SO");
    engine::registerComponent<RoomSFX_Manager>("RoomSFX_Manager");
    engine::registerComponent<RoomSFX_Obj>("RoomSFX_Obj");
}

}  // namespace game
