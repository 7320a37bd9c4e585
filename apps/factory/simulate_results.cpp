/*
 * Turns each seed's log and timeline into one row of named cells, then joins all rows into
 * runs.csv and all timelines into timeline.csv. readSeedRun matches the log line by line against
 * the patterns of the printed summary and stores the figures through set, which keeps each name
 * unique in its row. Rows can have different columns, because rooms, tap kinds and milestones come
 * from the log, so writeSimulationTables first gathers every name and only then writes. A figure
 * the log does not give stays an empty cell, which the comparison counts as never.
 */
#include "simulate_results.h"

#include "autoplay_rewarded.h"
#include "run_timeline.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

// Room and tap names become part of column names. Room lines, unlock lines and milestones all pass
// through here, so that "Juice Press" leads to the same Juice_Press in each of them.
std::string columnName(std::string text) {
    for (char& c : text)
        if (c == ' ' || c == ',' || c == '"') c = '_';
    return text;
}

// Quotes a cell only when it needs it, doubling the quotes inside: a"b becomes "a""b". csvCells in
// the comparison undoes this.
std::string csvCell(const std::string& text) {
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// Replacing a cell keeps its place and a new name goes to the end, so the order of first calls
// decides the column order.
void set(RunRow& row, const std::string& name, const std::string& value) {
    for (auto& [key, cell] : row)
        if (key == name) {
            cell = value;
            return;
        }
    row.emplace_back(name, value);
}

// The last data line of a timeline, split into cells; empty when it has none.
std::vector<std::string> lastTimelineLine(const std::filesystem::path& file) {
    // A file that cannot be opened gives no lines and so an empty result, the same as a timeline
    // with only its header.
    std::ifstream in(file);
    std::string line, last;
    std::getline(in, line);  // the header
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    std::vector<std::string> cells;
    std::stringstream split(last);
    // Splits at every comma without regard to quotes, so this suits only plain cells.
    for (std::string cell; std::getline(split, cell, ',');) cells.push_back(cell);
    return cells;
}

}  // namespace

RunRow readSeedRun(const SeedRun& run) {
    // Creating these cells empty up front fixes the leading columns even for a run that failed
    // before printing its summary.
    RunRow row;
    // The columns every row has, in their order; the summary fills them in.
    for (const char* name : {"seed", "exit_code", "game_seconds", "frames", "end_cash", "end_diamonds", "rooms_open",
                             "rooms_total", "stuck_workers", "workers_busy_pct", "taps", "swipes", "first_manager_s",
                             "first_renovation_s", "videos_watched", "purchases", "levels_bought", "upgrades_bought",
                             "unlocks_bought"})
        row.emplace_back(name, "");
    set(row, "seed", std::to_string(run.seed));
    set(row, "exit_code", std::to_string(run.exitCode));

    // Static, so the patterns are compiled once for all seeds. Each must match a whole line, so a
    // change to the printed summary's wording or spacing leaves the cell empty without an error.
    // The lazy name groups stop before the padding: "  Juice Press reached level 10 at 754.2 s"
    // sets level10_s_Juice_Press to 754.2.
    static const std::regex frames(R"(^frames: (\d+)$)"), gameTime(R"(^game time: ([0-9.]+) s$)"),
        cash(R"(^cash: .* \((-?[0-9]+)\)$)"),
        room(R"(^  (.+?) +(open|locked) +level +(-?\d+), sold (\d+).*$)"),
        roomsOpen(R"(^rooms unlocked: (\d+) of (\d+)$)"), busy(R"(^workers busy: (\d+)%, idle: \d+%$)"),
        stuck(R"(^stuck workers: (\d+)$)"), autoplay(R"(^autoplay: (\d+) taps, (\d+) swipes$)"),
        tapKind(R"(^  taps on (.+?) +(\d+)$)"), unlocked(R"(^  unlocked (.+?) +at +([0-9.]+) s$)"),
        ads(R"(^ads: (\d+) rewarded videos shown, (\d+) rewards granted, (\d+) interstitials shown.*$)"),
        milestone(R"(^  (.+?) reached level (\d+) at ([0-9.]+) s$)"),
        firstManager(R"(^first manager hired at ([0-9.]+) s$)"),
        firstRenovation(R"(^first renovation at ([0-9.]+) s$)"),
        bought(R"(^bought: (\d+) room levels, (\d+) upgrade steps, (\d+) room unlocks$)");
    std::vector<std::string> rooms;
    // Unlock times and tap counts are held back until the whole log is read, because a room line
    // resets its unlock cell to empty and would wipe a time stored earlier.
    std::vector<std::pair<std::string, std::string>> unlocks, taps;
    long rewardedTaps = 0, rewardsGranted = 0;
    std::ifstream log(run.log);
    std::smatch m;
    // A log that cannot be opened yields no lines, leaving the row with little more than its seed
    // and exit code.
    for (std::string line; std::getline(log, line);) {
        if (std::regex_match(line, m, frames)) set(row, "frames", m[1]);
        else if (std::regex_match(line, m, gameTime)) set(row, "game_seconds", m[1]);
        else if (std::regex_match(line, m, cash)) set(row, "end_cash", m[1]);
        else if (std::regex_match(line, m, roomsOpen)) {
            set(row, "rooms_open", m[1]);
            set(row, "rooms_total", m[2]);
        } else if (std::regex_match(line, m, busy)) set(row, "workers_busy_pct", m[1]);
        else if (std::regex_match(line, m, stuck)) set(row, "stuck_workers", m[1]);
        else if (std::regex_match(line, m, autoplay)) {
            set(row, "taps", m[1]);
            set(row, "swipes", m[2]);
        } else if (std::regex_match(line, m, tapKind)) {
            taps.emplace_back(columnName(m[1]), m[2]);
            // Compares the name as printed, not the column name, so the entries of
            // kRewardedOfferTapKinds must be spelled as in the log. Taps of all matching kinds add
            // up.
            for (const char* kind : kRewardedOfferTapKinds)
                if (m[1] == kind) rewardedTaps += std::stol(m[2]);
        }
        else if (std::regex_match(line, m, unlocked)) unlocks.emplace_back(columnName(m[1]), m[2]);
        else if (std::regex_match(line, m, milestone))
            set(row, "level" + m[2].str() + "_s_" + columnName(m[1]), m[3]);
        else if (std::regex_match(line, m, firstManager)) set(row, "first_manager_s", m[1]);
        else if (std::regex_match(line, m, firstRenovation)) set(row, "first_renovation_s", m[1]);
        else if (std::regex_match(line, m, bought)) {
            set(row, "levels_bought", m[1]);
            set(row, "upgrades_bought", m[2]);
            set(row, "unlocks_bought", m[3]);
            set(row, "purchases", std::to_string(std::stol(m[1]) + std::stol(m[2]) + std::stol(m[3])));
        } else if (std::regex_match(line, m, ads)) {
            // Kept as a number besides its own column, since for runs outside editor play it also
            // becomes videos_watched.
            rewardsGranted = std::stol(m[2]);
            set(row, "videos_shown", m[1]);
            set(row, "video_rewards", m[2]);
            set(row, "interstitials_shown", m[3]);
        } else if (std::regex_match(line, m, room)) {
            // A locked room gets its unlock column too, left empty, so a room that never opened is
            // still present in the table. "  Juice Press  open  level 12, sold 340" gives
            // level_Juice_Press 12 and sold_Juice_Press 340.
            const std::string name = columnName(m[1]);
            rooms.push_back(name);
            set(row, "unlock_s_" + name, "");
            set(row, "level_" + name, m[3]);
            set(row, "sold_" + name, m[4]);
        }
    }
    // A video watched to its end is one whose reward was granted; in editor play no video runs
    // and each tap on a rewarded offer pays at once.
    set(row, "videos_watched", std::to_string(run.editorPlay ? rewardedTaps : rewardsGranted));
    // Fills the cells the room lines left empty; a name without a room line gets a new column
    // here.
    for (const auto& [name, time] : unlocks) set(row, "unlock_s_" + name, time);
    for (const auto& [kind, count] : taps) set(row, "taps_" + kind, count);
    // The timeline's columns after the minute: cash, diamonds, ...
    if (std::vector<std::string> last = lastTimelineLine(run.timeline); last.size() > 2) set(row, "end_diamonds", last[2]);
    return row;
}

bool writeSimulationTables(const std::vector<SeedRun>& runs, const std::filesystem::path& dir, std::string& error) {
    std::vector<RunRow> rows;
    std::vector<std::string> columns;  // every row's columns, in the order they first appear
    for (const SeedRun& run : runs) {
        rows.push_back(readSeedRun(run));
        // Rooms or tap kinds that first turn up in a later seed's row add their columns at the
        // end.
        for (const auto& [name, value] : rows.back())
            if (std::find(columns.begin(), columns.end(), name) == columns.end()) columns.push_back(name);
    }
    const std::filesystem::path runsFile = dir / "runs.csv", timelineFile = dir / "timeline.csv";
    std::ofstream out(runsFile);
    for (size_t i = 0; i < columns.size(); ++i) out << (i ? "," : "") << csvCell(columns[i]);
    out << "\n";
    for (const RunRow& row : rows) {
        for (size_t i = 0; i < columns.size(); ++i) {
            // A column this row lacks is written as an empty cell, so every line has as many cells
            // as the header.
            std::string value;
            for (const auto& [name, cell] : row)
                if (name == columns[i]) value = cell;
            out << (i ? "," : "") << csvCell(value);
        }
        out << "\n";
    }
    // Closing before the check flushes the buffer, so a write that fails only at the end is
    // noticed as well as a file that did not open.
    out.close();
    if (!out) {
        error = "cannot write " + runsFile.string();
        return false;
    }

    std::ofstream timeline(timelineFile);
    // One header with the seed in front replaces those of the single timelines, whose columns must
    // therefore be those of RunTimeline::kHeader.
    timeline << "seed," << RunTimeline::kHeader << "\n";
    for (const SeedRun& run : runs) {
        // A run without a readable timeline adds no lines and does not fail the table.
        std::ifstream in(run.timeline);
        std::string line;
        std::getline(in, line);  // its header
        // Each line gets its seed in front: "5,120,4" of seed 3 becomes "3,5,120,4".
        while (std::getline(in, line))
            if (!line.empty()) timeline << run.seed << "," << line << "\n";
    }
    timeline.close();
    if (!timeline) {
        error = "cannot write " + timelineFile.string();
        return false;
    }
    return true;
}
