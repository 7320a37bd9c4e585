// Crowd cost of a large floor: 200 agents walking between random points of a 40 x 40 floor,
// each sent on to a new point when it arrives; one benchmark iteration is one frame of the
// surface's after-update (obstacle refresh, crowd update, transforms), and the same in the
// simulator's frames of a tenth of a second at two crowd steps and with its crowd settings. Also the cost of a
// rebuild of that floor (nothing changed, one platform switched, everything), of one carving
// obstacle switching (its tiles rebuilt from the voxels they keep) and of a plant regrowing at
// new or at repeating spots (its tiles built, or taken from the tile cache).

#include "engine/log/log.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_run_crowd.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/nav_walkable.h"
#include "engine/nav/nav_world.h"
#include "engine/object/world.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

namespace engine {
namespace {

struct BigFloor {
    World world;
    NavSurface* surface = nullptr;
    std::vector<NavAgent*> agents;
    std::mt19937 random{7};

    explicit BigFloor(int agentCount, int pillars = 0) {
        world.createScene("bench");
        GameObject& room = world.createObject("Room");
        surface = &room.addComponent<NavSurface>();
        surface->maxAgents = agentCount;
        auto& floor = room.createChild("Floor").addComponent<NavWalkable>();
        floor.center = {0, -0.1f, 0};
        floor.size = {40, 0.2f, 40};
        for (int i = 0; i < pillars; ++i) {
            GameObject& p = room.createChild("Pillar");
            p.transform().setPosition(point());
            auto& o = p.addComponent<NavObstacle>();
            o.center = {0, 0.5f, 0};
            o.size = {1, 1, 1};
        }
        for (int i = 0; i < agentCount; ++i) {
            GameObject& o = room.createChild("Agent");
            o.transform().setPosition(point());
            agents.push_back(&o.addComponent<NavAgent>());
        }
        frame();
        for (NavAgent* a : agents) a->setDestination(point());
    }
    Vec3 point() {
        std::uniform_real_distribution<float> d(-19.f, 19.f);
        return {d(random), 0, d(random)};
    }
    void frame(float seconds = 1.f / 60.f) {
        world.time().beginFrame(seconds);
        world.runFirstFrames();
        world.runAfterUpdates();
    }
    // A one-unit carving obstacle standing on the floor, its tiles built.
    NavObstacle& addPlant() {
        GameObject& plant = world.createObject("Plant", &surface->gameObject());
        plant.transform().setPosition({3, 0, 3});
        auto& obstacle = plant.addComponent<NavObstacle>();
        obstacle.size = {1, 1, 1};
        frame();
        return obstacle;
    }
    void sendArrived() {
        for (NavAgent* a : agents)
            if (!a->pathPending() && a->remainingDistance() < 0.1f) a->setDestination(point());
    }
};

void BM_Crowd200AgentsOn40x40(benchmark::State& state) {
    LogCapture quiet;  // agents dropped inside pillars report their placement
    BigFloor floor(int(state.range(0)), 40);
    for (int i = 0; i < 120; ++i) {  // let paths spread out first
        floor.frame();
        floor.sendArrived();
    }
    double micros = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        floor.frame();
        micros += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        floor.sendArrived();
    }
    double frames = double(state.iterations());
    state.counters["us_per_frame"] = micros / frames;
    state.counters["us_per_agent"] = micros / frames / double(floor.agents.size());
}
BENCHMARK(BM_Crowd200AgentsOn40x40)->Arg(200)->Arg(20)->Unit(benchmark::kMicrosecond);

// The simulator's frame: 20 agents on the same floor in frames of a tenth of a second, walked
// in crowd steps of 1/30 s (the game's) or of 1/10 s (the simulator's, one step a frame);
// arguments: crowd steps per second, and whether the agents look for walls and others within
// the simulator's 6 radii with one avoidance refinement (1) or the game's 12 and two (0).
void BM_CrowdTenthOfASecondFrames(benchmark::State& state) {
    LogCapture quiet;
    setNavRunCrowd(state.range(1) ? NavRunCrowd{.queryRadii = 6, .avoidanceDepth = 1} : NavRunCrowd{});
    BigFloor floor(20, 40);
    floor.surface->crowd.maxStep = 1.f / float(state.range(0));
    for (int i = 0; i < 20; ++i) {
        floor.frame(0.1f);
        floor.sendArrived();
    }
    double micros = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        floor.frame(0.1f);
        micros += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        floor.sendArrived();
    }
    state.counters["us_per_frame"] = micros / double(state.iterations());
    setNavRunCrowd({});
}
BENCHMARK(BM_CrowdTenthOfASecondFrames)->Args({30, 0})->Args({10, 0})->Args({10, 1})->Unit(benchmark::kMicrosecond);

// Argument 0: a rebuild with nothing changed (a room level-up that opens no platform);
// 1: one 2 x 2 platform switches on or off; 2: everything voxelised again (new settings).
void BM_Rebuild40x40(benchmark::State& state) {
    LogCapture quiet;
    BigFloor floor(200, 40);
    GameObject& platform = floor.surface->gameObject().createChild("Platform");
    platform.transform().setPosition({15, 0, 15});
    auto& slab = platform.addComponent<NavWalkable>();
    slab.center = {0, -0.1f, 0};
    slab.size = {2, 0.2f, 2};
    floor.surface->rebuild();
    const int kind = int(state.range(0));
    int64_t tiles = 0;
    for (auto _ : state) {
        if (kind == 1) platform.setActive(!platform.activeSelf());
        if (kind == 2) floor.surface->settings.agentRadius = floor.surface->settings.agentRadius == 0.3f ? 0.31f : 0.3f;
        int64_t before = floor.surface->navWorld()->tilesBuilt();
        NavWorld* world = floor.surface->navWorld();
        floor.surface->rebuild();
        tiles += floor.surface->navWorld() == world ? world->tilesBuilt() - before : floor.surface->navWorld()->tilesBuilt();
    }
    state.counters["tiles_per_rebuild"] = double(tiles) / double(state.iterations());
    state.counters["tiles"] = floor.surface->navWorld()->tileCount();
}
BENCHMARK(BM_Rebuild40x40)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_ObstacleSwitch(benchmark::State& state) {
    BigFloor floor(0);
    NavObstacle& obstacle = floor.addPlant();
    NavWorld& nav = *floor.surface->navWorld();
    int64_t built = nav.tilesBuilt(), voxelised = nav.tilesVoxelised();
    for (auto _ : state) {
        obstacle.setEnabled(!obstacle.enabled());
        floor.frame();
    }
    // Tiles rebuilt per switch, and how many of those voxelised the floor again (none: each
    // tile keeps its voxels).
    state.counters["tiles_per_switch"] = double(nav.tilesBuilt() - built) / double(state.iterations());
    state.counters["voxelised_per_switch"] = double(nav.tilesVoxelised() - voxelised) / double(state.iterations());
}
BENCHMARK(BM_ObstacleSwitch)->Unit(benchmark::kMicrosecond);

// A plant regrowing as the fruit does: its carve switched off, the plant moved to another spot
// and switched on at the next frame; one iteration is one regrowth (two frames). Argument 0:
// every spot is new (no tile state repeats); 1: the spots are six fixed places of a field, so
// every tile state repeats one seen before.
void BM_PlantRegrowing(benchmark::State& state) {
    BigFloor floor(0);
    NavObstacle& obstacle = floor.addPlant();
    GameObject& plant = obstacle.gameObject();
    const bool fixedSpots = state.range(0) == 1;
    std::vector<Vec3> spots;
    for (int i = 0; i < 6; ++i) spots.push_back(floor.point());
    NavWorld& nav = *floor.surface->navWorld();
    int64_t built = nav.tilesBuilt(), cached = nav.tilesFromCache();
    size_t next = 0;
    for (auto _ : state) {
        obstacle.setEnabled(false);
        floor.frame();
        plant.transform().setPosition(fixedSpots ? spots[next++ % spots.size()] : floor.point());
        obstacle.setEnabled(true);
        floor.frame();
    }
    double regrowths = double(state.iterations());
    state.counters["tiles_per_regrowth"] = double(nav.tilesBuilt() - built) / regrowths;
    state.counters["from_cache_per_regrowth"] = double(nav.tilesFromCache() - cached) / regrowths;
}
BENCHMARK(BM_PlantRegrowing)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
