/*
 * Registers the camera itself and delegates the other render components, so one start-up call
 * covers them all.
 */
#include "engine/render/render_types.h"

#include "engine/assets/enum_names.h"
#include "engine/component_registry/component_registry.h"
#include "engine/render/camera.h"
#include "engine/render/render_component_types.h"

namespace engine {

void registerRenderTypes() {
    registerRenderComponentTypes();
    registerComponent<Camera>("Camera");
}

}  // namespace engine
