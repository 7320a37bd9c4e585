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
    registerComponent<MeshRenderer>("MeshRenderer")
        .field("mesh", &MeshRenderer::mesh)
        .field("color", &MeshRenderer::color)
        .field("visible", &MeshRenderer::visible)
        .field("layer", &MeshRenderer::layer);
    registerComponent<ParticleBurst>("ParticleBurst")
        .field("count", &ParticleBurst::count)
        .field("duration", &ParticleBurst::duration)
        .field("speed", &ParticleBurst::speed)
        .field("size", &ParticleBurst::size)
        .field("startColor", &ParticleBurst::startColor)
        .field("loop", &ParticleBurst::loop)
        .field("playOnEnable", &ParticleBurst::playOnEnable);
}

}  // namespace engine
