#pragma once
// The scene objects of one production platform of a room; they are shown together once the
// room's level opens the platform.

#include "engine/assets/field_binder.h"
#include "engine/object/game_object.h"
#include "engine/object/handle.h"

#include <vector>

namespace game {

struct Platforms {
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<Platforms>& fields);
    std::vector<engine::Handle<engine::GameObject>> platforms;
};

}  // namespace game
