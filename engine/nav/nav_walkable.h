#pragma once
// Walkable geometry for the navigation surface above it in the hierarchy: a box of `size`
// around `center` in its object's space (a floor slab, a platform). The surface rasterises
// the whole box at its next rebuild; faces that look up (within the surface's slope) become
// walkable. Only walkables that are enabled on active objects take part.

#include "engine/assets/field_binder.h"
#include "engine/math/math.h"
#include "engine/object/component.h"

namespace engine {

class NavWalkable : public Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<NavWalkable>& fields);
    Vec3 center{0, 0, 0};
    Vec3 size{1, 0.1f, 1};
};

}  // namespace engine
