#pragma once
// Asset record of one room sound ("Tandemo/RoomsSFX"): the clip played for a sound id and its
// volume, and the finder that looks records up by id.

#include "engine/assets/field_binder.h"
#include "engine/assets/asset_file_path.h"
#include "game/ids/room_sfx_id.h"

#include <string_view>

namespace game {

class RoomSFX_SO {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<RoomSFX_SO>& fields);
    static constexpr std::string_view TypeName = "RoomSFX_SO";
    static constexpr std::string_view Folder = "Tandemo/RoomsSFX";

    RoomSFX_Id id = RoomSFX_Id::FruitPull;
    engine::SoundPath clip;
    float volume = 1;
};

class RoomSFX_SO_Finder {
public:
    // The first record of `id`; null, with the error "RoomSFX_SO of id <name> not found", when none.
    static const RoomSFX_SO* GetSFX_SO(RoomSFX_Id id);
};

}  // namespace game
