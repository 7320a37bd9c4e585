#include "game/room_sfx/room_sfx_types.h"

#include "engine/assets/enum_names.h"
#include "engine/assets/record_types.h"
#include "engine/component_registry/component_registry.h"
#include "game/room_sfx/room_sfx_manager.h"
#include "game/room_sfx/room_sfx_obj.h"
#include "game/room_sfx/room_sfx_so.h"

namespace game {

void registerRoomSfxTypes() {
    using I = RoomSFX_Id;
    engine::registerEnum<RoomSFX_Id>("RoomSFX_Id", {{"FruitPull", I::FruitPull},
                                                    {"Blender", I::Blender},
                                                    {"Liquid", I::Liquid},
                                                    {"Slice", I::Slice},
                                                    {"Dipper", I::Dipper},
                                                    {"Package", I::Package},
                                                    {"Cow", I::Cow},
                                                    {"StrawCut", I::StrawCut}});
    engine::registerRecord<RoomSFX_SO>("RoomSFX_SO")
        .field("id", &RoomSFX_SO::id)
        .field("clip", &RoomSFX_SO::clip)
        .field("volume", &RoomSFX_SO::volume);
    engine::registerComponent<RoomSFX_Manager>("RoomSFX_Manager")
        .field("_roomSFX_Obj_PRF", &RoomSFX_Manager::_roomSFX_Obj_PRF)
        .field("_maxSFXCount", &RoomSFX_Manager::_maxSFXCount);
    engine::registerComponent<RoomSFX_Obj>("RoomSFX_Obj");
}

}  // namespace game
