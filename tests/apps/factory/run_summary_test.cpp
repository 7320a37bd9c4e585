// The run summary's worker figures: each sample counts every worker on the floor as busy or
// idle, and a worker whose walk goes on past the limit is named once, also one hired after the
// sampling began; a worker taken off the floor is no longer counted.

#include "apps/factory/run_summary.h"

#include "engine/log/log.h"
#include "tests/game/ai/ai_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using game::testing::FakeWalker;
using game::testing::WalkerState;

struct Floor {
    engine::World world;
    RunSummary summary;
    WalkerState walkers[2];

    Floor() { world.setActiveScene(world.createScene("level")); }
    engine::GameObject& hire(const char* name, WalkerState& walker, bool asleep) {
        engine::GameObject& worker = world.createObject(name);
        auto& sleep = worker.addComponent<game::AI_SleepController>();
        if (asleep) sleep.Sleep();
        auto& mover = worker.addComponent<game::AI_Mover>();
        mover.setAgent(std::make_unique<FakeWalker>(walker));
        mover.WalkToPos({5, 0, 0}, [] {});  // the stand-in agent never arrives
        return worker;
    }
    void sampleAt(double time) {
        world.time().time = time;
        summary.sample(world);
    }
};

TEST(RunSummary, counts_every_worker_each_sample_and_names_a_stuck_one_once) {
    Floor floor;
    engine::LogCapture log;
    engine::GameObject& first = floor.hire("First", floor.walkers[0], false);
    floor.sampleAt(0);
    floor.sampleAt(0.5);  // within the same second: no sample
    EXPECT_EQ(floor.summary.busySamples(), 1);
    EXPECT_EQ(floor.summary.stuckWorkers(), 0);

    floor.sampleAt(RunSummary::kStuckWalkSeconds + 1);
    EXPECT_EQ(floor.summary.stuckWorkers(), 1);
    floor.hire("Second", floor.walkers[1], true);
    floor.sampleAt(RunSummary::kStuckWalkSeconds + 2);
    EXPECT_EQ(floor.summary.busySamples(), 3);
    EXPECT_EQ(floor.summary.idleSamples(), 1) << "a worker hired after the first sample is counted";

    floor.sampleAt(2 * RunSummary::kStuckWalkSeconds + 2);
    EXPECT_EQ(floor.summary.stuckWorkers(), 2);
    int named = 0;
    for (const std::string& text : log.texts()) named += text.starts_with("stuck worker: First has walked") ? 1 : 0;
    EXPECT_EQ(named, 1) << "named once, not at every sample";

    first.setActive(false);
    floor.sampleAt(2 * RunSummary::kStuckWalkSeconds + 3);
    EXPECT_EQ(floor.summary.busySamples(), 4);
    EXPECT_EQ(floor.summary.idleSamples(), 3) << "only the worker on the floor is counted";
}

}  // namespace
