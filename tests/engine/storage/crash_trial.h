#pragma once
// Kill-at-any-moment trials of the save file. A child process loads the save, then keeps
// changing and storing it until it is killed with SIGKILL; afterwards the save must load
// cleanly and hold one complete snapshot, no older than the one the child started from.
//
// Each snapshot holds a "Meta" key with its counter and, per table, the counter at which
// that table last changed; every table holds its counter, rows derived from it and their
// checksum. A snapshot mixing two moments or a cut-short table fails the check.

#include <chrono>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::testing {

struct CrashTrialResult {
    bool ok = false;
    std::string problem;         // what went wrong when not ok
    long counterBefore = 0;      // the counter in the save when the child started
    long counterAfter = 0;       // the counter the save holds after the kill
    bool backupChecked = false;  // a backup was there and held a complete snapshot as well
};

CrashTrialResult runCrashTrial(const std::filesystem::path& folder, std::chrono::microseconds killAfter);

// The counter of a complete snapshot, or -1 with `problem` set.
long checkSnapshot(const nlohmann::json& save, std::string& problem);

}  // namespace engine::testing
