#pragma once
// The work sounds a room can play; member names are written in the sound records.

#include "engine/enum_table/enum_table.h"

#include <string_view>

namespace game {

enum class RoomSFX_Id : int {
    FruitPull = 0,
    Blender = 1,
    Liquid = 2,
    Slice = 3,
    Dipper = 4,
    Package = 5,
    Cow = 6,
    StrawCut = 7,
};

constexpr auto enumTable(RoomSFX_Id) {
    return engine::makeEnumTable<RoomSFX_Id>(
        "RoomSFX_Id", {
        {"FruitPull", RoomSFX_Id::FruitPull},
        {"Blender", RoomSFX_Id::Blender},
        {"Liquid", RoomSFX_Id::Liquid},
        {"Slice", RoomSFX_Id::Slice},
        {"Dipper", RoomSFX_Id::Dipper},
        {"Package", RoomSFX_Id::Package},
        {"Cow", RoomSFX_Id::Cow},
        {"StrawCut", RoomSFX_Id::StrawCut}});
}

constexpr std::string_view roomSfxIdName(RoomSFX_Id id) {
    return engine::enumName(id, "Unknown");
}

}  // namespace game
