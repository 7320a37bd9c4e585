// 100,000 float tweens updated once a frame by a bare lerp loop (the floor), by our runner and
// by tweeny, side by side. Counters: ns_per_tween (per tween per frame) and, for ours,
// allocations per frame and per tween made once the pool has grown.
// Then transform tweens of each kind on objects under rotated, scaled parents (a hundred to a
// parent, as workers and products sit in rooms), including the write of the transform the
// tween drives: 100,000 of them, whose targets are far beyond the caches, and 200, a busy
// level's worth, which stay in them.

#include "engine/object/world.h"
#include "engine/tween/tweens.h"

#include "bench/support/heap_counter.h"

#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kTweens = 100000;
constexpr int kLevelTweens = 200;
constexpr float kFrame = 1.f / 60.f;
constexpr float kLongDuration = 100000.f;  // nothing completes while the benchmark runs

void setPerTween(benchmark::State& state, int tweens = kTweens) {
    state.counters["ns_per_tween"] = benchmark::Counter(
        double(state.iterations()) * tweens, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

struct BareTween {
    float from, to, duration, elapsed;
};

void bareLerpLoop(benchmark::State& state) {
    std::vector<BareTween> tweens(kTweens);
    std::vector<float> values(kTweens);
    for (int i = 0; i < kTweens; ++i) tweens[size_t(i)] = {0.f, float(i), kLongDuration, 0.f};
    for (auto _ : state) {
        for (size_t i = 0; i < tweens.size(); ++i) {
            BareTween& t = tweens[i];
            t.elapsed += kFrame;
            float p = t.elapsed < t.duration ? t.elapsed / t.duration : 1.f;
            values[i] = t.from + (t.to - t.from) * p;
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    setPerTween(state);
}

void ourTweens(benchmark::State& state) {
    engine::Tweens tweens;
    std::vector<float> values(kTweens);
    auto makeAll = [&] {
        for (int i = 0; i < kTweens; ++i) {
            float* v = &values[size_t(i)];
            tweens.to([v] { return *v; }, [v](float x) { *v = x; }, float(i), kLongDuration)
                .setEase(engine::Ease::Linear);
        }
    };
    makeAll();
    tweens.update(kFrame, kFrame);
    // Steady state: the pool has grown once; making them again must not allocate.
    tweens.killAll();
    long before = heapAllocations();
    makeAll();
    double creationAllocations = double(heapAllocations() - before) / kTweens;
    tweens.update(kFrame, kFrame);

    before = heapAllocations();
    for (auto _ : state) {
        tweens.update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    long allocations = heapAllocations() - before;
    setPerTween(state);
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
    state.counters["allocs_per_new_tween"] = creationAllocations;
    if (tweens.activeCount() != kTweens) state.SkipWithError("tweens ended early");
}

void tweenyTweens(benchmark::State& state) {
    using Tween = tweeny::tween<float>;
    std::vector<Tween> tweens;
    tweens.reserve(kTweens);
    std::vector<float> values(kTweens);
    for (int i = 0; i < kTweens; ++i)
        tweens.push_back(
            tweeny::from(0.f).to(float(i)).during(int(kLongDuration * 1000)).via(tweeny::easing::linear));
    const int32_t frameMs = 16;
    for (auto _ : state) {
        for (size_t i = 0; i < tweens.size(); ++i) values[i] = tweens[i].step(frameMs);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    setPerTween(state);
}

// Rotate and LocalRotate turn by Euler angles (the default mode); Slerp turns the shortest way;
// AxisAdd spins about the object's own axes (a collected product's two turns).
enum class TransformKind { WorldMove, LocalMove, WorldRotate, LocalRotate, Scale, Jump, LocalSlerp, LocalAxisAdd };

void transformTweens(benchmark::State& state) {
    const auto kind = TransformKind(state.range(0));
    const int count = int(state.range(1));
    const int kPerParent = std::min(100, count);
    engine::World world;
    world.createScene("bench");
    engine::Tweens tweens;
    std::vector<engine::GameObject*> objects;
    objects.reserve(size_t(count));
    for (int p = 0; p < count / kPerParent; ++p) {
        engine::GameObject& parent = world.createObject("Parent");
        parent.transform().setLocal({float(p), 0, 2}, engine::eulerToQuat({0, float(p * 7 % 360), 0}),
                                    {1.5f, 1.5f, 1.5f});
        for (int i = 0; i < kPerParent; ++i) objects.push_back(&parent.createChild("Moved"));
    }
    for (size_t i = 0; i < objects.size(); ++i) {
        engine::Transform& t = objects[i]->transform();
        const float x = float(i % 50);
        switch (kind) {
        case TransformKind::WorldMove: tweens.move(t, {x, 1, 3}, kLongDuration); break;
        case TransformKind::LocalMove: tweens.localMove(t, {x, 1, 3}, kLongDuration); break;
        case TransformKind::WorldRotate: tweens.rotate(t, engine::Vec3(0, 90 + x, 0), kLongDuration); break;
        case TransformKind::LocalRotate: tweens.localRotate(t, engine::Vec3(0, 90 + x, 0), kLongDuration); break;
        case TransformKind::Scale: tweens.scale(t, {2, 2, 2}, kLongDuration); break;
        case TransformKind::Jump: tweens.jump(t, {x, 0, 3}, 1.f, 2, kLongDuration); break;
        case TransformKind::LocalSlerp:
            tweens.localRotate(t, engine::eulerToQuat({0, 90 + x, 0}), kLongDuration);
            break;
        case TransformKind::LocalAxisAdd:
            tweens.localRotate(t, engine::Vec3(0, 0, 720), kLongDuration, engine::RotateMode::LocalAxisAdd);
            break;
        }
    }
    tweens.update(kFrame, kFrame);
    long before = heapAllocations();
    for (auto _ : state) {
        tweens.update(kFrame, kFrame);
        benchmark::ClobberMemory();
    }
    setPerTween(state, count);
    state.counters["allocs_per_frame"] = double(heapAllocations() - before) / double(state.iterations());
    if (tweens.activeCount() != count) state.SkipWithError("tweens ended early");
}

BENCHMARK(bareLerpLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(ourTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(tweenyTweens)->Unit(benchmark::kMicrosecond);
// kind: 0 world move, 1 local move, 2 world rotate, 3 local rotate, 4 scale, 5 jump, 6 local slerp,
// 7 local axis add
BENCHMARK(transformTweens)
    ->ArgNames({"kind", "tweens"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, 7, 1), {kTweens, kLevelTweens}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
