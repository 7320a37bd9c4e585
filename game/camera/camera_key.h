#pragma once
// The keys of the level's virtual cameras, with their names (data and log lines use them).

#include <array>
#include <string_view>
#include <utility>

#include "engine/enum_table/enum_table.h"

namespace game {

enum class CameraKey : int {
    Camera1 = 0,
    Camera2 = 1,
    Camera3 = 2,
    Camera4 = 3,
    Camera5 = 4,
};

constexpr auto enumTable(CameraKey) {
    return engine::makeEnumTable<CameraKey>("CameraKey", {{"Camera1", CameraKey::Camera1},
                                                          {"Camera2", CameraKey::Camera2},
                                                          {"Camera3", CameraKey::Camera3},
                                                          {"Camera4", CameraKey::Camera4},
                                                          {"Camera5", CameraKey::Camera5}});
}

constexpr std::string_view cameraKeyName(CameraKey key) {
    return engine::enumName(key);
}

}  // namespace game
