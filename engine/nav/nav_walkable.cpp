/*
 * Lists the two box fields, center and size, that data may set on a walkable.
 */
#include "engine/nav/nav_walkable.h"
#include "engine/assets/field_list.h"
#include "engine/assets/enum_names.h"

namespace engine {

void NavWalkable::bindFields(engine::FieldBinder<NavWalkable>& fields) {
    fields.field("center", &NavWalkable::center)
        .field("size", &NavWalkable::size);
}

}  // namespace engine
