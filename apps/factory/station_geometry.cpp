/*
 * Checks a level scene room by room and reports each finding as a problem on the scene's data
 * file; nothing is returned or changed in the scene. For each navigation surface it gathers the
 * points workers walk to, compares points of different stations pairwise for spacing, then builds
 * the room's mesh and tests each point for lying on it and being reachable. The spacing test needs
 * no mesh, so it reports even where the mesh fails to build. Objects count only if they and their
 * ancestors are switched on in the scene's data.
 */
#include "station_geometry.h"

#include "engine/assets/data_file.h"
#include "engine/log/text_format.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/nav_walkable.h"
#include "engine/nav/nav_world.h"
#include "engine/object/game_object.h"
#include "engine/object/scene.h"
#include "engine/object/transform.h"
#include "game/tasks/ai_convert_product_task.h"
#include "game/ai/ai_mover.h"
#include "game/tasks/ai_pull_task.h"
#include "game/tasks/ai_task.h"
#include "game/spawners/fruit_spawner.h"
#include "game/production/product_converter_base.h"
#include "game/tasks/sell_socket_tasks.h"

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace game;
using engine::GameObject;
using engine::IncludeInactive;
using engine::Vec3;

namespace {

// Farther than this from the nearest mesh point, a point is not on the surface.
constexpr float kOnSurfaceTolerance = 0.25f;

// One spot to test. The station is borrowed from the scene, so the list must not outlive it;
// `what` names the kind of spot in messages.
struct WalkPoint {
    const GameObject* station = nullptr;
    std::string what;
    Vec3 position{0, 0, 0};
};

// Active as authored: the scene is never live, so the object's own flags up the tree decide.
bool activeInFile(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (!o->activeSelf()) return false;
    return true;
}

// Builds the path from the object upwards, putting each parent in front: a Stand under Shelf under
// Room gives "Room/Shelf/Stand".
std::string pathOf(const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// Gives x and z only, the two axes the distance checks use.
std::string describe(Vec3 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", p.x, p.z);
    return text;
}

// Height is ignored, so a point above or below the mesh still counts as on it when x and z agree.
float flatDistance(Vec3 a, Vec3 b) { return glm::length(engine::Vec2(a.x - b.x, a.z - b.z)); }

// Inactive components are fetched as well, since activity is judged by activeInFile() and not by
// the search. A station may add several points; they share its object, which is how checkRoom()
// knows not to compare them with each other.
std::vector<WalkPoint> walkPoints(const GameObject& room) {
    std::vector<WalkPoint> points;
    auto add = [&](const GameObject& station, std::string what, Vec3 p) {
        points.push_back({&station, std::move(what), p});
    };
    for (AI_Task* task : room.getComponentsInChildren<AI_Task>(IncludeInactive::Yes)) {
        const GameObject& station = task->gameObject();
        // Pull tasks add no point, whatever their state.
        if (!activeInFile(station) || dynamic_cast<AI_PullTask*>(task)) continue;
        if (dynamic_cast<AI_GetConveyorTask*>(task))
            add(station, "place", station.transform().position());  // fetched from the place itself
        else
            add(station, "stand point", task->TargetPos());
        // The wait point comes on top of the stand point added above; a converter task without one
        // adds nothing more.
        if (auto* convert = dynamic_cast<AI_ConvertProductTask*>(task))
            if (GameObject* wait = convert->WaitPos()) add(station, "waitPos", wait->transform().position());
    }
    // Output points hang on the machine, not on a task, so they need a pass of their own. A
    // machine with no output object is passed over.
    for (auto* machine : room.getComponentsInChildren<ProductConverterBase>(IncludeInactive::Yes))
        if (activeInFile(machine->gameObject()))
            if (GameObject* out = machine->productOutPos.get())
                add(machine->gameObject(), "productOutPos", out->transform().position());
    return points;
}

// The room's mesh as it stands fully built.
std::unique_ptr<engine::NavWorld> buildRoomMesh(const engine::NavSurface& surface) {
    const GameObject& room = surface.gameObject();
    engine::NavTriangles geometry;
    for (auto* w : room.getComponentsInChildren<engine::NavWalkable>(IncludeInactive::Yes))
        if (activeInFile(w->gameObject())) geometry.addBox(w->transform().localToWorld(), w->center, w->size);
    std::vector<engine::NavCarve> carves;
    // An obstacle cuts the mesh only if it is set to carve, is active and has no FruitSpawner on
    // the same object.
    for (auto* o : room.getComponentsInChildren<engine::NavObstacle>(IncludeInactive::Yes))
        if (o->carve && activeInFile(o->gameObject()) && !o->gameObject().getComponent<FruitSpawner>())
            carves.push_back(o->carveVolume());
    auto nav = std::make_unique<engine::NavWorld>(surface.settings, 1);
    // Null tells the caller that no mesh could be built; the geometry is given away here and
    // cannot be used afterwards.
    if (!nav->build(std::move(geometry), carves)) return nullptr;
    return nav;
}

void checkRoom(const engine::DataFile& file, const engine::NavSurface& surface) {
    const GameObject& room = surface.gameObject();
    std::vector<WalkPoint> points = walkPoints(room);
    // A room without walk points needs no mesh, so a missing one is not reported for it.
    if (points.empty()) return;
    float radius = surface.settings.agentRadius;
    const engine::NavAgent* firstWorker = nullptr;
    for (auto* agent : room.getComponentsInChildren<engine::NavAgent>(IncludeInactive::Yes)) {
        // The widest agent sets the spacing, inactive ones included, since they may be switched on
        // later. The start for the reachability test takes only an active agent, the first one
        // found.
        radius = std::max(radius, agent->radius);
        if (!firstWorker && activeInFile(agent->gameObject())) firstWorker = agent;
    }
    // With a radius of 0.5 and an arrival distance of 0.1 this would be 1.1: points 1.0 apart are
    // reported, points exactly 1.1 apart pass.
    const float apart = 2 * radius + AI_Mover::kArrivalDistance;
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = i + 1; j < points.size(); ++j) {
            // j starts after i, so each pair is compared, and reported, once.
            const WalkPoint &a = points[i], &b = points[j];
            if (a.station == b.station) continue;
            float d = flatDistance(a.position, b.position);
            if (d >= apart) continue;
            char numbers[96];
            std::snprintf(numbers, sizeof numbers, "%.2f apart, closer than %.2f", d, apart);
            file.problem("", engine::formatText("stations {0} and {1}: {2} and {3} lie {4} (two agent radii and the "
                                                "arrival distance)",
                                                pathOf(*a.station), pathOf(*b.station), a.what, b.what, numbers));
        }

    std::unique_ptr<engine::NavWorld> nav = buildRoomMesh(surface);
    if (!nav) {
        file.problem("", engine::formatText("{0}: the room has no navigation mesh to walk on", pathOf(room)));
        return;
    }
    std::optional<engine::NavPoint> start;
    // Without an active worker, or with no mesh point near it, start stays empty and the
    // reachability test is skipped; the surface test still runs.
    if (firstWorker) start = nav->nearestPoint(firstWorker->transform().position());
    for (const WalkPoint& p : points) {
        std::optional<engine::NavPoint> on = nav->nearestPoint(p.position);
        if (!on || flatDistance(on->position, p.position) > kOnSurfaceTolerance) {
            file.problem("", engine::formatText("station {0}: {1} at {2} is not on the navigation surface",
                                                pathOf(*p.station), p.what, describe(p.position)));
            // A point off the surface gets this one report; asking for a path to it would only add
            // a second message for the same cause.
            continue;
        }
        // start is set only when firstWorker is, so the message can name the worker.
        if (start && !nav->reachable(*start, *on))
            file.problem("", engine::formatText("station {0}: {1} at {2} cannot be reached from {3}",
                                                pathOf(*p.station), p.what, describe(p.position),
                                                pathOf(firstWorker->gameObject())));
    }
}

}  // namespace

void CheckStationGeometry(const std::string& scenePath, engine::World&, engine::Scene& scene) {
    engine::DataFile file(scenePath);
    for (size_t r = 0; r < scene.rootCount(); ++r)
        for (auto* surface : scene.root(r).getComponentsInChildren<engine::NavSurface>(IncludeInactive::Yes))
            checkRoom(file, *surface);
}
