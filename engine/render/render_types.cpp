#include "engine/render/render_types.h"

#include "engine/assets/enum_names.h"
#include "engine/component_registry/component_registry.h"
#include "engine/render/camera.h"
#include "engine/render/render_component_types.h"

namespace engine {

void registerRenderTypes() {
    registerRenderComponentTypes();
    registerEnum<Camera::Projection>("Projection", {{"Perspective", Camera::Projection::Perspective},
                                                    {"Orthographic", Camera::Projection::Orthographic}});
    registerComponent<Camera>("Camera")
        .field("projection", &Camera::projection)
        .field("fieldOfView", &Camera::fieldOfView)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("background", &Camera::background);
}

}  // namespace engine
