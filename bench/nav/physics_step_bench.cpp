// One physics step over 300 colliders (boxes and spheres, a third of them triggers) spread
// over a 40 x 40 room, a tenth of them moving each step; plus one ray through them.

#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace engine {
namespace {

struct Room {
    World world;
    PhysicsWorld physics{world};
    std::vector<Collider*> colliders;
    std::mt19937 random{11};

    explicit Room(int count) {
        world.createScene("bench");
        std::uniform_real_distribution<float> d(-20.f, 20.f);
        for (int i = 0; i < count; ++i) {
            GameObject& o = world.createObject("Thing");
            o.transform().setPosition({d(random), 0.5f, d(random)});
            Collider* c = nullptr;
            if (i % 2)
                c = &o.addComponent<BoxCollider>();
            else
                c = &o.addComponent<SphereCollider>();
            c->isTrigger = i % 3 == 0;
            colliders.push_back(c);
        }
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Room room(int(state.range(0)));
    float t = 0;
    for (auto _ : state) {
        t += 0.02f;
        for (size_t i = 0; i < room.colliders.size(); i += 10)
            room.colliders[i]->transform().translate({std::sin(t + float(i)) * 0.05f, 0, 0});
        room.physics.step();
    }
    state.counters["pairs"] = room.physics.pairCount();
}
BENCHMARK(BM_PhysicsStep)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_Raycast300(benchmark::State& state) {
    Room room(300);
    for (auto _ : state) benchmark::DoNotOptimize(room.physics.raycast({{-25, 0.5f, 0.1f}, {1, 0, 0}}));
}
BENCHMARK(BM_Raycast300)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
