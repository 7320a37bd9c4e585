// Kills a process that stores the save file continuously, at random moments, many times over,
// and checks after each kill that the save loads cleanly and holds one complete snapshot.
// Usage: bench_storage_crash [trials=300] [longest wait before the kill in ms=30]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "tests/engine/storage/crash_trial.h"
#include "tests/engine/storage/temp_folder.h"

int main(int argc, char** argv) {
    using namespace engine::testing;
    // Text that is no number reads as 0 and is raised to 1, so at least one trial runs; the wait
    // below may be 0, which kills without delay.
    int trials = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    int longestWaitMs = argc > 2 ? std::max(0, std::atoi(argv[2])) : 30;

    TempFolder folder;
    // Seeded afresh, so each run tries other moments for the kill.
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> waitMicroseconds(0, longestWaitMs * 1000);
    int passed = 0;
    int backupsChecked = 0;
    // Negative until a first trial passes, and printed as -1 if none does.
    long fewestSnapshots = -1;
    long mostSnapshots = 0;
    long lastCounter = 0;
    auto started = std::chrono::steady_clock::now();
    for (int trial = 0; trial < trials; ++trial) {
        // The trials share one folder, so the save that one kill leaves behind is there when the
        // next trial starts.
        CrashTrialResult result =
            runCrashTrial(folder.path(), std::chrono::microseconds(waitMicroseconds(random)));
        // A failed trial is reported and left out of the figures below, but the remaining trials
        // still run.
        if (!result.ok) {
            std::printf("trial %d FAILED: %s\n", trial, result.problem.c_str());
            continue;
        }
        ++passed;
        backupsChecked += result.backupChecked;
        long progress = result.counterAfter - result.counterBefore;
        fewestSnapshots = fewestSnapshots < 0 ? progress : std::min(fewestSnapshots, progress);
        mostSnapshots = std::max(mostSnapshots, progress);
        lastCounter = result.counterAfter;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("save crash stress: %d trials, %d passed, %d failed (%.1f s)\n", trials, passed,
                trials - passed, seconds);
    std::printf("  kill after 0..%d ms of storing; each save loaded cleanly with a complete snapshot: %s\n",
                longestWaitMs, passed == trials ? "yes" : "NO");
    std::printf(
        "  counter advance on disk per trial: %ld..%ld; final counter %ld; backups complete too: %d\n",
        fewestSnapshots, mostSnapshots, lastCounter, backupsChecked);
    // The exit code is 0 only when every trial passed, so a script can rely on it without reading
    // the text.
    return passed == trials ? 0 : 1;
}
