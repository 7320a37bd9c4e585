#pragma once
// The navigation mesh of a room (or of any object tree): built from the enabled NavWalkable
// boxes on and under its object, cut by the carving NavObstacles, walked by NavAgents.
//
//   room.addComponent<NavSurface>();         // builds at its first after-update
//   floor.addComponent<NavWalkable>().size = {10, 0.2f, 10};
//   platform.setActive(true); surface.rebuild();   // after walkables switch on or off
//
// rebuild() voxelises again only the tiles under walkables that switched, moved or resized
// (nothing when none did); agents elsewhere keep their paths and speeds, and those whose path
// crossed a remade tile plan again. The first build, new settings or walkables reaching past
// the tiles voxelise everything (about 5 ms for a 10 x 10 room); agents then keep their places,
// speeds and destinations. Carving obstacles that switch, or move or resize by more than their
// moveThreshold, rebuild only the tiles they touch, from the voxels those tiles kept (or take
// them from the tile cache when their carves repeat an earlier state), batched at the next
// after-update; one switched off and on again within a frame rebuilds nothing.
//
// The crowd moves in this surface's after-update: destinations set during the frame's updates
// are planned in the same frame, and after-update readers (a camera follow, world-to-screen
// labels) see the agents where they are drawn. A frame longer than crowd.maxStep (1/30 s) is
// walked in equal steps of at most that (an agent's stop or turn lands where short frames put
// it); a frame of 1/60 s is one step. The surface runs before other after-update components (executionOrder
// -100). Frame time is scaled time.

#include "engine/assets/field_binder.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_settings.h"
#include "engine/nav/nav_world.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class NavAgent;

class NavSurface : public Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<NavSurface>& fields);
    NavBuildSettings settings;
    NavCrowdSettings crowd;
    int maxAgents = 64;  // first crowd size; the crowd doubles when it fills up

    NavSurface() = default;
    NavSurface(const NavSurface& other)
        : Component(other), settings(other.settings), crowd(other.crowd), maxAgents(other.maxAgents) {}

    void rebuild();
    bool hasMesh() const { return _nav && _nav->hasMesh(); }
    // Null until the first build.
    NavWorld* navWorld() const { return _nav.get(); }
    // The mesh point nearest `p`, if one lies within `maxDistance`.
    std::optional<Vec3> samplePosition(Vec3 p, float maxDistance) const;
    int agentCount() const { return int(_agents.size()); }
    double lastBuildMilliseconds() const { return _lastBuildMs; }

    // The surface an agent or obstacle on `object` uses, or null: the nearest surface above
    // it once that is enabled; for an object outside every surface's tree, an enabled surface
    // whose mesh lies under it (else the first enabled one).
    static NavSurface* forObject(const GameObject& object);
    // Joins the surface forObject names, or waits for one (see adoptOrphans).
    static void attach(NavAgent& agent);
    static void attach(NavObstacle& obstacle);

    int executionOrder() const override { return -100; }
    void onEnable() override;
    void onDisable() override;
    void afterUpdate() override;

private:
    friend class NavAgent;
    friend class NavObstacle;

    struct ObstacleEntry {
        Handle<NavObstacle> obstacle;
        bool carved = false;
        NavCarve volume;      // as carved, or where its crowd member stands
        int crowdIndex = -1;  // a non-carving obstacle's standing crowd member
        // What the last look at the obstacle saw: while its transform's change count and its
        // shape stay the same, its volume is the same and nothing needs looking at again.
        uint32_t seenChanges = 0;
        NavObstacle::Shape seenShape = NavObstacle::Shape::Cylinder;
        Vec3 seenCenter{0, 0, 0}, seenSize{0, 0, 0};
        float seenThreshold = 0;
        bool seen = false;
    };

    void addAgent(NavAgent& agent);
    void removeAgent(NavAgent& agent);
    void addObstacle(NavObstacle& obstacle);
    void removeObstacle(NavObstacle& obstacle);
    void buildAll(NavTriangles geometry);
    void seat(NavAgent& agent);
    void seat(ObstacleEntry& entry);
    void growCrowd();
    void refreshObstacles();
    void pinObstacles();
    std::vector<NavCarve> carves() const;
    void adoptOrphans();
    static NavSurface* surfaceAbove(const GameObject& object);

    std::unique_ptr<NavWorld> _nav;
    std::vector<Handle<NavAgent>> _agents;
    std::vector<ObstacleEntry> _obstacles;
    std::vector<NavBounds> _dirty;
    std::vector<NavCarve> _uncarved;  // carves of obstacles switched off since the last refresh
    bool _needsBuild = true;
    bool _warnedEmpty = false;
    double _lastBuildMs = 0;
};

}  // namespace engine
