#pragma once
// The work sounds a room can play; member names are written in the sound records.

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

constexpr std::string_view roomSfxIdName(RoomSFX_Id id) {
    switch (id) {
        case RoomSFX_Id::FruitPull:
            return "FruitPull";
        case RoomSFX_Id::Blender:
            return "Blender";
        case RoomSFX_Id::Liquid:
            return "Liquid";
        case RoomSFX_Id::Slice:
            return "Slice";
        case RoomSFX_Id::Dipper:
            return "Dipper";
        case RoomSFX_Id::Package:
            return "Package";
        case RoomSFX_Id::Cow:
            return "Cow";
        case RoomSFX_Id::StrawCut:
            return "StrawCut";
    }
    return "Unknown";
}

}  // namespace game
