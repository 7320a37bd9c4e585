/*
 * Ties four navigation component types to the names that data uses for them. A new component type
 * needs its own line here before data can name it.
 */
#include "engine/nav/nav_types.h"

#include "engine/assets/enum_names.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/nav_walkable.h"
#include "engine/component_registry/component_registry.h"

namespace engine {

void registerNavTypes() {
    registerComponent<NavSurface>("NavSurface");
    registerComponent<NavWalkable>("NavWalkable");
    registerComponent<NavAgent>("NavAgent");
    registerComponent<NavObstacle>("NavObstacle");
}

}  // namespace engine
