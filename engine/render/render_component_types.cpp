#include "engine/render/render_component_types.h"

#include "engine/assets/enum_names.h"
#include "engine/component_registry/component_registry.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"

namespace engine {

void registerRenderComponentTypes() {
    registerEnum<MeshKind>("MeshKind", {{"Box", MeshKind::Box},
                                        {"Sphere", MeshKind::Sphere},
                                        {"Cylinder", MeshKind::Cylinder},
                                        {"Capsule", MeshKind::Capsule},
                                        {"Plane", MeshKind::Plane}});
    registerComponent<MeshRenderer>("MeshRenderer");
    registerComponent<ParticleBurst>("ParticleBurst");
}

}  // namespace engine
