/*
 * Ties the two component classes to the type names that data files use, so changing a string here
 * breaks existing files.
 */
#include "engine/render/render_component_types.h"

#include "engine/assets/enum_names.h"
#include "engine/component_registry/component_registry.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"

namespace engine {

void registerRenderComponentTypes() {
    registerComponent<MeshRenderer>("MeshRenderer");
    registerComponent<ParticleBurst>("ParticleBurst");
}

}  // namespace engine
