#pragma once
// The layout check of a level scene, run by `check-data` on every scene: each point a worker
// walks to (a task's stand point, a sale point's own place, a machine's wait point and output
// point) must lie on its room's navigation surface, reachable from where the room's first
// worker stands, and no two points of different stations may lie closer than two agent radii
// plus the arrival distance, or two workers bound for them push each other off for good.
// The room is checked as fully built: every platform as authored, the locked look left out.
// Fruit plants are left out too: they move between the spots of their field while playing.

#include <string>

namespace engine {
class Scene;
class World;
}  // namespace engine

void CheckStationGeometry(const std::string& scenePath, engine::World& world, engine::Scene& scene);
