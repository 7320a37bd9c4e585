/*
 * Binds the fruit kind and golden state of a look marker to their data names; both start as a
 * basic strawberry.
 */
#include "game/production/fruit_skin_obj.h"
#include "engine/assets/field_list.h"
#include "engine/assets/enum_names.h"
#include "engine/assets/record_ref.h"
#include "engine/assets/record_types.h"
#include "engine/component_registry/handle_codec.h"

namespace game {

void FruitSkinObj::bindFields(engine::FieldBinder<FruitSkinObj>& fields) {
    fields.field("_fruitId", &FruitSkinObj::_fruitId)
        .field("_goldenObjState", &FruitSkinObj::_goldenObjState);
}

}  // namespace game
