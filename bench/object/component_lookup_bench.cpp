// What finding a component costs: GameObject::getComponent<T> on an object of five components
// (hit on the last one, hit through a base class, miss), a whole-scene findObjectsOfType over
// 10,000 such objects, and sceneInstance<T> asked again and again for an instance the scenes
// do not hold. Counters: ns_per_lookup (per getComponent call), ns_per_object (per object
// searched), ns_per_call (per sceneInstance call).
//
// The classes live in a named namespace, as the game's do: the compiler compares the names of
// classes with external linkage when it casts, which is most of what a failing lookup costs.

#include "engine/object/single_instance.h"
#include "engine/object/world.h"

#include <benchmark/benchmark.h>

namespace lookup_bench {

struct Renderer : engine::Component {};
struct MeshRenderer : Renderer {};
struct Collider : engine::Component {};
struct BoxCollider : Collider {};
struct Obstacle : engine::Component {};
struct Station : engine::Component {};
struct Converter : Station {};
struct Juicer : Converter {};
struct Absent : engine::Component {};

constexpr int kObjects = 10000;

engine::GameObject& machine(engine::World& world) {
    engine::GameObject& o = world.createObject("Juicer");
    o.addComponent<MeshRenderer>();
    o.addComponent<BoxCollider>();
    o.addComponent<Obstacle>();
    o.addComponent<Renderer>();
    o.addComponent<Juicer>();
    return o;
}

void perCall(benchmark::State& state, const char* counter, double perIteration = 1) {
    state.counters[counter] = benchmark::Counter(double(state.iterations()) * perIteration,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <class T>
void getComponent(benchmark::State& state) {
    engine::World world;
    engine::GameObject& o = machine(world);
    for (auto _ : state) benchmark::DoNotOptimize(o.getComponent<T>());
    perCall(state, "ns_per_lookup");
}
void BM_GetComponentHitLast(benchmark::State& state) { getComponent<Juicer>(state); }
void BM_GetComponentHitBase(benchmark::State& state) { getComponent<Station>(state); }
void BM_GetComponentMiss(benchmark::State& state) { getComponent<Absent>(state); }
BENCHMARK(BM_GetComponentHitLast);
BENCHMARK(BM_GetComponentHitBase);
BENCHMARK(BM_GetComponentMiss);

void BM_FindObjectsOfType10k(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < kObjects; ++i) machine(world);
    for (auto _ : state) benchmark::DoNotOptimize(world.findObjectsOfType<Collider>());
    perCall(state, "ns_per_object", kObjects);
}
BENCHMARK(BM_FindObjectsOfType10k)->Unit(benchmark::kMicrosecond);

void BM_SceneInstanceMissing10k(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < kObjects; ++i) machine(world);
    for (auto _ : state) benchmark::DoNotOptimize(engine::sceneInstance<Absent>());
    perCall(state, "ns_per_call");
}
BENCHMARK(BM_SceneInstanceMissing10k);

}  // namespace lookup_bench

BENCHMARK_MAIN();
