/*
 * Loads the runs.csv of two simulation folders, pairs their rows by seed and prints both sides'
 * spread for each numeric metric that differs. runSimulateCompare drives it: readRunsTable fills
 * the two tables, differingMetrics turns them into value lists plus counts of seeds without a
 * value, and spreadText formats those. Parsing the command line only fills CompareOptions; the
 * comparison runs when the caller asks for it. An empty or absent cell is treated as something
 * that never happened in that run, so it is counted apart and stays out of the percentiles.
 */
#include "simulate_compare.h"

#include "simulate.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;

// The cells of one CSV line; quoted cells may hold commas and doubled quotes.
std::vector<std::string> csvCells(const std::string& line) {
    // Starting with one cell means even an empty line yields a cell, so callers can take front()
    // without a check.
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // The doubled quote has to be tested before the single one, which would otherwise end the
        // quoting: "a,""b""" in quotes reads as the one cell a,"b".
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') cells.back() += line[++i];
        else if (c == '"') quoted = !quoted;
        else if (c == ',' && !quoted) cells.emplace_back();
        else cells.back() += c;
    }
    return cells;
}

// The whole text must be a finite number, so "12x", "inf" and "nan" are refused. The value may be
// written even when the result is false, so use it only after a true.
bool numberOf(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return *end == 0 && std::isfinite(value);
}

// Interpolates between the two nearest sorted values: for 10, 20, 40 and a share of 0.25 the
// position is 0.5, which gives 15. The list is taken by value because sorting must not reorder the
// caller's. An empty list gives NAN.
double percentile(std::vector<double> values, double share) {
    if (values.empty()) return NAN;
    std::sort(values.begin(), values.end());
    const double at = share * double(values.size() - 1);
    // Clamping the upper index keeps a share of 1, or a list of one value, inside the list.
    const size_t low = size_t(at), high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (at - double(low));
}

// Unlock times and platform levels are game seconds; they read better in minutes.
bool inSeconds(const std::string& metric) {
    // Matches the names readSeedRun builds, such as unlock_s_ before a room, level10_s_ before a
    // room, or first_manager_s. A new time column needs the same marking to be shown in minutes.
    return metric.find("_s_") != std::string::npos || metric.ends_with("_s");
}

// The spread covers only the seeds that have a value. With 600, 1200 and 1800 seconds, a scale of
// 60 and one seed without a value, the text is "20.0 (15.0-25.0), 1 never".
std::string spreadText(const std::vector<double>& values, int never, double scale) {
    if (values.empty()) return "never";
    char text[96];
    std::snprintf(text, sizeof text, "%.1f (%.1f-%.1f)", percentile(values, 0.5) / scale,
                  percentile(values, 0.25) / scale, percentile(values, 0.75) / scale);
    std::string out = text;
    if (never > 0) out += ", " + std::to_string(never) + " never";
    return out;
}

// The map orders seeds as text (1, 10, 2), the same way for both tables, so the order of the rows
// in the files does not affect whether two lists are equal.
std::string seedList(const RunsTable& table) {
    std::string out;
    for (const auto& [seed, row] : table.rows) out += (out.empty() ? "" : ",") + seed;
    return out;
}

}  // namespace

bool readRunsTable(const fs::path& file, RunsTable& table, std::string& error) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) {
        error = "cannot read " + file.string();
        return false;
    }
    table.columns = csvCells(line);
    if (table.columns.empty() || table.columns.front() != "seed") {
        error = file.string() + " is not a runs.csv of factory simulate (its first column is not the seed)";
        return false;
    }
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::vector<std::string> cells = csvCells(line);
        // A seed that appears twice shares one row, where the later line's cells replace the
        // earlier ones.
        auto& row = table.rows[cells.front()];
        // Cells beyond the header are dropped, and columns a short line does not reach stay
        // absent, which differingMetrics reads as empty.
        for (size_t i = 0; i < cells.size() && i < table.columns.size(); ++i) row[table.columns[i]] = cells[i];
    }
    return true;
}

std::vector<MetricDifference> differingMetrics(const RunsTable& before, const RunsTable& after) {
    static const std::set<std::string> notMetrics = {"seed", "exit_code", "frames"};
    // Columns only B has follow A's, so a room or tap kind that exists on one side alone is still
    // compared, with the other side counted as never.
    std::vector<std::string> metrics = before.columns;
    for (const std::string& column : after.columns)
        if (std::find(metrics.begin(), metrics.end(), column) == metrics.end()) metrics.push_back(column);
    std::vector<MetricDifference> out;
    for (const std::string& metric : metrics) {
        if (notMetrics.count(metric)) continue;
        MetricDifference d{metric, {}, {}, 0, 0};
        bool differs = false, numeric = false;
        for (const auto& [seed, rowBefore] : before.rows) {
            auto other = after.rows.find(seed);
            if (other == after.rows.end()) continue;
            // Looks up without inserting, since the rows are const and may lack the column.
            auto cell = [&metric](const std::map<std::string, std::string>& row) {
                auto it = row.find(metric);
                return it == row.end() ? std::string() : it->second;
            };
            const std::string a = cell(rowBefore), b = cell(other->second);
            double va = 0, vb = 0;
            const bool hasA = numberOf(a, va), hasB = numberOf(b, vb);
            numeric |= hasA || hasB;
            // The comparison is on the text, so a metric counts as differing as soon as its
            // written form does.
            differs |= a != b;
            // Each side collects its values independently, so the two lists can differ in length
            // and their positions do not pair up by seed.
            if (hasA) d.before.push_back(va);
            else ++d.neverBefore;
            if (hasB) d.after.push_back(vb);
            else ++d.neverAfter;
        }
        // One number on either side is enough; a column that holds only text or nothing is left
        // out even when it differs.
        if (differs && numeric) out.push_back(std::move(d));
    }
    return out;
}

CLI::App* addSimulateCompareCommand(CLI::App& simulate, CompareOptions& options) {
    CLI::App* cmd = simulate.add_subcommand("compare", "Compare two simulations of the same seeds: A, then B");
    cmd->add_option("A", options.before, "The first simulation's output folder")->required()->check(CLI::ExistingDirectory);
    cmd->add_option("B", options.after, "The second simulation's output folder")->required()->check(CLI::ExistingDirectory);
    cmd->add_option("--out", options.outDir, "Folder for compare.png (default: B's folder)");
    // The leading exclamation mark makes the flag store false, so giving --no-plots clears
    // options.plot.
    cmd->add_flag("!--no-plots", options.plot, "Print the differences only");
    // The options are captured by reference and must outlive the parsing.
    cmd->callback([&options] { options.requested = true; });
    return cmd;
}

// Returns 2 when the inputs cannot be compared, 1 when only the plot failed and 0 otherwise.
int runSimulateCompare(const CompareOptions& options) {
    RunsTable before, after;
    std::string error;
    if (!readRunsTable(fs::path(options.before) / "runs.csv", before, error) ||
        !readRunsTable(fs::path(options.after) / "runs.csv", after, error)) {
        std::fprintf(stderr, "factory simulate compare: %s\n", error.c_str());
        return 2;
    }
    // Two tables without rows have equal seed lists, so emptiness is checked separately.
    if (seedList(before) != seedList(after) || before.rows.empty()) {
        std::fprintf(stderr, "factory simulate compare: A and B must be played on the same seeds (A: %s; B: %s)\n",
                     seedList(before).c_str(), seedList(after).c_str());
        return 2;
    }
    const std::vector<MetricDifference> differences = differingMetrics(before, after);
    std::printf("A: %s\nB: %s\n%zu seeds; medians (25-75 %%), times in game minutes\n", options.before.c_str(),
                options.after.c_str(), before.rows.size());
    if (!differences.empty())
        std::printf("%-34s %-30s %-30s %s\n", "metric", "A", "B", "B - A (median)");
    for (const MetricDifference& d : differences) {
        const double scale = inSeconds(d.metric) ? 60 : 1;
        std::string change = "-";
        // Without a value on both sides there is no change to state, and the percentile of an
        // empty list would print as NAN.
        if (!d.before.empty() && !d.after.empty()) {
            // This is the difference of the two medians, not the median of the seeds' own
            // differences.
            const double a = percentile(d.before, 0.5), b = percentile(d.after, 0.5);
            char text[64];
            // Dividing by the absolute value keeps the percentage's sign the same as the change's:
            // from -50 to -25 prints +25.0 (+50.0 %). The percentage needs no scale, since it
            // would cancel out. A median of zero has no percentage.
            if (a != 0) std::snprintf(text, sizeof text, "%+.1f (%+.1f %%)", (b - a) / scale, 100 * (b - a) / std::fabs(a));
            else std::snprintf(text, sizeof text, "%+.1f", (b - a) / scale);
            change = text;
        }
        std::printf("%-34s %-30s %-30s %s\n", d.metric.c_str(), spreadText(d.before, d.neverBefore, scale).c_str(),
                    spreadText(d.after, d.neverAfter, scale).c_str(), change.c_str());
    }
    if (differences.empty()) std::printf("no metric differs on any seed\n");
    else std::printf("%zu metrics differ\n", differences.size());
    if (!options.plot) return 0;
    const fs::path out = options.outDir.empty() ? fs::path(options.after) : fs::path(options.outDir);
    std::error_code ec;
    // The error code overload keeps a failure here from throwing.
    fs::create_directories(out, ec);
    if (!drawPlots({"compare", options.before, options.after, out.string()})) {
        std::fprintf(stderr, "factory simulate compare: the plot was not drawn (%s)\n", plotScript().c_str());
        return 1;
    }
    return 0;
}
