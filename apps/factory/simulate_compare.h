#pragma once
// `factory simulate compare A B`: two simulator output folders played on the same seeds, side
// by side. For each metric of runs.csv that differs on any seed it prints both sides' median
// and 25-75 % spread and the change of the median (each room's unlock time among them, in
// minutes, with how many seeds never unlocked it), then how many metrics differ; and it draws
// the comparison plot (tools/plot_simulation.py compare).

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace CLI {
class App;
}

struct CompareOptions {
    std::string before, after;  // the folders A and B
    std::string outDir;         // for compare.png; empty: B's folder
    bool plot = true;
    bool requested = false;     // the command line asked for the comparison
};

CLI::App* addSimulateCompareCommand(CLI::App& simulate, CompareOptions& options);
int runSimulateCompare(const CompareOptions& options);

// A runs.csv: its columns in order and a row per seed (cells by column name).
struct RunsTable {
    std::vector<std::string> columns;
    std::map<std::string, std::map<std::string, std::string>> rows;  // by seed
};
// False (with `error`) when the file cannot be read or has no seed column.
bool readRunsTable(const std::filesystem::path& file, RunsTable& table, std::string& error);

struct MetricDifference {
    std::string metric;
    std::vector<double> before, after;  // the seeds' values where the metric happened
    int neverBefore = 0, neverAfter = 0;  // seeds without a value (a room never unlocked)
};
// The numeric metrics that differ on at least one seed, in A's column order. The seed, the run's
// exit code and the frame count are no metrics.
std::vector<MetricDifference> differingMetrics(const RunsTable& before, const RunsTable& after);
