#include "engine/nav/nav_types.h"

#include "engine/assets/enum_names.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/nav_walkable.h"
#include "engine/component_registry/component_registry.h"

namespace engine {

void registerNavTypes() {
    registerComponent<NavSurface>("NavSurface").field("maxAgents", &NavSurface::maxAgents);
    registerComponent<NavWalkable>("NavWalkable")
        .field("center", &NavWalkable::center)
        .field("size", &NavWalkable::size);
    registerComponent<NavAgent>("NavAgent")
        .field("speed", &NavAgent::speed)
        .field("acceleration", &NavAgent::acceleration)
        .field("angularSpeed", &NavAgent::angularSpeed)
        .field("stoppingDistance", &NavAgent::stoppingDistance)
        .field("radius", &NavAgent::radius)
        .field("height", &NavAgent::height);
    registerEnum<NavObstacle::Shape>(
        "NavObstacleShape", {{"Box", NavObstacle::Shape::Box}, {"Cylinder", NavObstacle::Shape::Cylinder}});
    registerComponent<NavObstacle>("NavObstacle")
        .field("shape", &NavObstacle::shape)
        .field("center", &NavObstacle::center)
        .field("size", &NavObstacle::size)
        .field("carve", &NavObstacle::carve);
}

}  // namespace engine
