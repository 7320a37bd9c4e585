#pragma once
// Binds the navigation components to the data layer:
//   {"$type": "NavSurface", "maxAgents": 64}
//   {"$type": "NavWalkable", "center": [0, -0.1, 0], "size": [12, 0.2, 10]}
//   {"$type": "NavAgent", "speed": 3.5, "radius": 0.3, "stoppingDistance": 0}
//   {"$type": "NavObstacle", "shape": "Box", "size": [1, 1, 1], "carve": true}
// Call once at start-up, before the first scene or template is read.

namespace engine {

void registerNavTypes();

}  // namespace engine
