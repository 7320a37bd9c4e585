/*
 * Runs fifteen crash trials on one shared folder, each with a random kill delay of 0 to 20
 * milliseconds, and carries the counter from one trial to the next.
 */
#include <gtest/gtest.h>

#include <random>

#include "tests/engine/storage/crash_trial.h"
#include "tests/engine/storage/temp_folder.h"

namespace engine {
namespace {

TEST(SaveFileCrash, aWriterKilledAtRandomMomentsAlwaysLeavesACompleteSnapshotThatOnlyMovesForward) {
    testing::TempFolder folder;
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> killAfterMicroseconds(0, 20000);
    long lastCounter = 0;
    for (int trial = 0; trial < 15; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        testing::CrashTrialResult result =
            testing::runCrashTrial(folder.path(), std::chrono::microseconds(killAfterMicroseconds(random)));
        ASSERT_TRUE(result.ok) << result.problem;
        // The first trial must find 0; later ones must start exactly where the previous one ended.
        EXPECT_EQ(result.counterBefore, lastCounter);
        EXPECT_GT(result.counterAfter, result.counterBefore);
        lastCounter = result.counterAfter;
    }
}

}  // namespace
}  // namespace engine
