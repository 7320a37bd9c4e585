#pragma once
// The simulator's tables: one row per seed read from the end-of-run summary a `factory play`
// run printed (its log) and from the timeline it wrote, gathered into runs.csv and timeline.csv.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

struct SeedRun {
    uint32_t seed = 0;
    int exitCode = 0;  // of the play run; -1 when it could not be started or was killed
    std::filesystem::path log;       // its standard output and errors
    std::filesystem::path timeline;  // its --timeline file
    bool editorPlay = true;          // rewarded offers paid at once, without a video
};

// Named cells in column order.
using RunRow = std::vector<std::pair<std::string, std::string>>;

// The row of one run: the seed, the run's exit code, the summary's figures (end cash, rooms
// open, stuck workers, busy share, taps per kind, rewarded presses per offer, ads shown, videos
// watched, the first manager's and the first renovation's times, what was bought), each room's
// unlock time, level and sales, the time each room reached each platform level
// ("level10_s_Juice_Press") and the diamonds held at the timeline's last minute.
RunRow readSeedRun(const SeedRun& run);

// Writes runs.csv and timeline.csv into `dir`; false (with `error`) when a file cannot be written.
bool writeSimulationTables(const std::vector<SeedRun>& runs, const std::filesystem::path& dir, std::string& error);
