/*
 * Binds the object list of one production platform to its data field.
 */
#include "game/rooms_scene/platforms.h"
#include "engine/assets/field_list.h"
#include "engine/assets/record_types.h"

namespace game {

void Platforms::bindFields(engine::FieldBinder<Platforms>& fields) {
    fields.field("platforms", &Platforms::platforms);
}

}  // namespace game
