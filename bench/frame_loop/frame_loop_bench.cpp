// Cost of the frame loop's dispatch: 10,000 objects, each with one trivial every-frame
// component. Reports nanoseconds per component update and heap allocations per frame.

#include "engine/app/frame_loop.h"

#include "bench/support/heap_counter.h"

#include <benchmark/benchmark.h>

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void onUpdate() override { angle += 0.5f; }
};

// A component with no every-frame work must not cost anything per frame.
struct Idle : engine::Component {};

void BM_FrameLoop10kComponents(benchmark::State& state) {
    using namespace engine;
    Application app;
    World world;
    SceneManager scenes(world);
    Input input;
    FrameLoop loop(world, scenes, input, app);
    loop.setClock(ClockMode::AsFastAsPossible);
    world.createScene("bench");
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject& o = world.createObject("o");
        o.addComponent<Spinner>();
        o.addComponent<Idle>();
    }
    loop.runFrame();
    loop.runFrame();
    long allocationsBefore = heapAllocations();
    int64_t frames = 0;
    for (auto _ : state) {
        loop.runFrame();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(heapAllocations() - allocationsBefore) / double(frames);
    state.counters["ns_per_update"] =
        benchmark::Counter(double(frames) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoop10kComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
