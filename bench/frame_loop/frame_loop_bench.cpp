// Cost of the frame loop's dispatch: 10,000 objects, each with one trivial every-frame
// component. Reports nanoseconds per component update and heap allocations per frame.

#include "engine/app/frame_loop.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> gAllocations{0};
}

// Counting replacement of the global allocator; g++ cannot see that malloc pairs with free here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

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
    long allocationsBefore = gAllocations.load();
    int64_t frames = 0;
    for (auto _ : state) {
        loop.runFrame();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(gAllocations.load() - allocationsBefore) / double(frames);
    state.counters["ns_per_update"] =
        benchmark::Counter(double(frames) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoop10kComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
