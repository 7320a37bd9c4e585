// One task board with 2,000 tasks and 200 workers asking it once per frame. A frame here
// is the workers' queries plus the board's rebuild; reported per frame in microseconds,
// with the heap allocations a frame makes once warmed up.

#include "engine/object/world.h"
#include "game/tasks/ai_task.h"
#include "game/tasks/ai_task_manager.h"

#include "bench/support/heap_counter.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

using engine::Vec3;
using game::AI_Task;
using game::AI_TaskManager;
using game::ProductId;

// Announces itself to its board when enabled, so the board and product must be set before that.
class BenchTask : public AI_Task {
public:
    ProductId product = ProductId::Fruit;
    ProductId GetProductId() const override { return product; }
    void onEnable() override { OnAvailable<BenchTask>(); }
};

// Which board query each worker makes; Reserve decides whether the task found is then marked busy.
enum class Query { ClosestAny, ClosestOfProduct, Priority };
enum class Reserve { No, Yes };

constexpr int kTasks = 2000;
constexpr int kWorkers = 200;
constexpr ProductId kProducts[] = {ProductId::Fruit, ProductId::Candy, ProductId::StrawBale,
                                   ProductId::MilkBottle};

// Builds a fresh world for each call; setup and warm-up stay outside the timed loop.
void boardFrame(benchmark::State& state, Query query, Reserve reserve) {
    engine::World world;
    engine::Scene& scene = world.createScene("level");
    engine::GameObject& room = scene.createObject("Room");
    AI_TaskManager& board = room.addComponent<AI_TaskManager>();
    // The fixed seed gives each variant the same tasks and workers, so their times can be
    // compared.
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> x(-40, 40), z(-20, 20);
    for (int i = 0; i < kTasks; ++i) {
        engine::GameObject& o = room.createChild("Task");
        // Held inactive while its fields are filled in; setActive(true) then runs onEnable() with
        // the board, product and priority in place.
        o.setActive(false);
        o.transform().setPosition({x(gen), 0, z(gen)});
        auto& task = o.addComponent<BenchTask>();
        task.managerAr = {&board};
        task.product = kProducts[i % 4];
        // Priorities run from 0 to 36. As 4 and 37 share no factor, each product meets each
        // priority: task 40 is Fruit with priority 3.
        task.priority = i % 37;
        o.setActive(true);
    }
    std::vector<Vec3> workers;
    for (int i = 0; i < kWorkers; ++i) workers.push_back({x(gen), 0, z(gen)});
    std::vector<BenchTask*> reserved;
    // A frame reserves at most one task per worker, so this list does not grow, or allocate, while
    // measured.
    reserved.reserve(kWorkers);

    auto frame = [&] {
        // The list stays empty unless the variant reserves.
        for (BenchTask* t : reserved) t->OnTaskFinish();  // last frame's jobs are done
        reserved.clear();
        for (int w = 0; w < kWorkers; ++w) {
            BenchTask* task = nullptr;
            switch (query) {
                case Query::ClosestAny:
                    task = board.GetClosestAvailableTask<BenchTask>(ProductId::All, workers[size_t(w)]);
                    break;
                case Query::ClosestOfProduct:
                    task = board.GetClosestAvailableTask<BenchTask>(kProducts[w % 4], workers[size_t(w)]);
                    break;
                case Query::Priority:
                    // Worker 5 asks for Candy with 2 as the second argument.
                    task = board.GetPriortyTask<BenchTask>(kProducts[w % 4], w % 3);
                    break;
            }
            // Keeps the compiler from dropping a query whose result is otherwise unused.
            benchmark::DoNotOptimize(task);
            if (task && reserve == Reserve::Yes) {
                // Marked before the next worker asks, so the board's state changes between queries
                // of the same frame.
                task->isBusy = true;
                reserved.push_back(task);
            }
        }
        world.runAfterUpdates();
    };

    world.time().beginFrame(1.f / 60);
    world.runFirstFrames();
    for (int i = 0; i < 10; ++i) frame();  // warm-up: lists and grid reach their sizes

    // Read after the warm-up, so first-time growth is not counted.
    const long allocationsBefore = heapAllocations();
    long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocs/frame"] = double(heapAllocations() - allocationsBefore) / double(frames);
    state.counters["queries/frame"] = kWorkers;
}

}  // namespace

BENCHMARK_CAPTURE(boardFrame, closest_any_product, Query::ClosestAny, Reserve::No)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(boardFrame, closest_one_product, Query::ClosestOfProduct, Reserve::No)
    ->Unit(benchmark::kMicrosecond);
// The one variant that changes tasks: up to 200 are marked busy, then released at the start of the
// next frame.
BENCHMARK_CAPTURE(boardFrame, closest_reserving, Query::ClosestAny, Reserve::Yes)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(boardFrame, priority_one_product, Query::Priority, Reserve::No)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
