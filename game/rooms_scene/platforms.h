#pragma once
// The scene objects of one production platform of a room; they are shown together once the
// room's level opens the platform.

#include "engine/object/game_object.h"
#include "engine/object/handle.h"

#include <vector>

namespace game {

struct Platforms {
    std::vector<engine::Handle<engine::GameObject>> platforms;
};

}  // namespace game
