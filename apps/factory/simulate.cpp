/*
 * Plays each seed as a separate process of this same program and gathers the results.
 * runSimulate() checks the options, gives every seed a fresh folder, keeps up to `jobs` children
 * running and polls them, reading their timeline files for progress. Once all have ended it writes
 * the tables, draws the plots and reports failures. It returns 2 for a request it cannot accept
 * and 1 for a failure while carrying it out. Children share nothing in memory with this process;
 * files and exit codes are the only way back.
 */
#include "simulate.h"

#include "asset_overlay.h"
#include "autoplay_strategy.h"
#include "command_line_checks.h"
#include "game_types.h"
#include "number_text.h"
#include "simulate_results.h"
#include "simulator_crowd.h"

#include "engine/assets/assets_root.h"

#include <CLI/CLI.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

// POSIX leaves this declaration to the program. It is passed to posix_spawn so that children get
// the same environment as this process.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
// How often the progress line is shown: on a terminal, and when it goes into a file.
constexpr auto kTerminalProgress = std::chrono::milliseconds(500);
// Also used to date the first progress line back; it must stay at least as long as the terminal
// interval for that line to appear at once in both cases.
constexpr auto kLogProgress = std::chrono::seconds(10);
// Runs started at once by default, per core. The seeds' runs are about equally long and each
// keeps one core busy: 32 of them on 15 cores in waves of 15 would leave 13 cores idle through
// the third wave (three run lengths); all at once, the cores share them and the batch ends after
// 32/15 of a run length. A few per core bound the memory they take.
constexpr unsigned kRunsPerCore = 4;
// A seed's run writes its save once a game minute (and at each scene load and at the end), not
// every frame: nobody plays on from a state in between, and a file a frame cost each run a
// core's share on its writer thread.
constexpr double kSaveEverySeconds = 60;

// The simulator's crowd settings every run gets, for the help.
std::string joinedSets() {
    std::string text;
    for (const std::string& value : simulatorCrowdSets()) text += (text.empty() ? "" : ", ") + value;
    return text;
}

// The command line of one seed's run: this same program, headless with nothing that only
// shows, without outside services.
std::vector<std::string> playArguments(const std::string& program, const SimulateOptions& options,
                                       const SeedRun& run, const std::filesystem::path& dataDir) {
    // `program` comes first because startRun() takes the first entry as the path to start. Hours
    // become seconds here: 1.5 hours are passed as 5400. The timeline path must be the one in
    // `run`, since minutesWritten() follows that same file.
    std::vector<std::string> args = {program, "play", "--headless", "--skip-presentation", "--no-backend", "--autoplay",
                                     "--speed", "max", "--seed", std::to_string(run.seed), "--seconds",
                                     numberText(options.hours * 3600), "--step", numberText(options.step),
                                     "--strategy", options.strategy, "--data-dir", dataDir.string(), "--timeline",
                                     run.timeline.string(), "--save-every", numberText(kSaveEverySeconds)};
    auto add = [&args](std::string flag, const std::string& value) {
        args.push_back(std::move(flag));
        args.push_back(value);
    };
    // Without the device option, runs play as in the editor. The ad options below are added only
    // when given, so a run otherwise keeps its own defaults.
    if (!options.device) args.push_back("--editor-play");
    if (!options.adLatency.empty()) add("--ad-latency", options.adLatency);
    if (!options.adFill.empty()) add("--ad-fill", options.adFill);
    // Made absolute so that the child finds the folder whatever its working directory is.
    if (!options.assetsOverlay.empty()) add("--assets", std::filesystem::absolute(options.assetsOverlay).string());
    for (const std::string& a : simulateNavCacheArguments(options.navCache)) args.push_back(a);
    for (const std::string& value : simulatorCrowdSets()) add("--set", value);  // before the caller's own
    for (const std::string& value : options.setValues) add("--set", value);
    return args;
}

// Starts a program with its output going to `log` (or this program's own when empty); the
// child's id, or -1.
pid_t startRun(const std::vector<std::string>& args, const std::filesystem::path& log) {
    // The file actions are carried out in the child in the order they are added, so standard
    // output must be opened on the log before standard error is made a copy of it. O_TRUNC drops
    // the output of an earlier run.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!log.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    // Children read end of file instead of the terminal, so a run cannot wait for input or take
    // keys typed for this program.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<char*> argv;
    // posix_spawn wants a null-terminated array of non-const pointers. They point into `args`,
    // which outlives the call, and the strings are not written to.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // The path is used as given, without a search through PATH. Failure comes back as a non-zero
    // return value, not through errno.
    int failed = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

// Game minutes a running seed has written to its timeline so far.
int minutesWritten(const std::filesystem::path& timeline) {
    std::ifstream in(timeline);
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    // The first line is the CSV header: four lines mean three samples. A file that does not exist
    // yet has no lines, and the lower bound turns -1 into 0.
    return std::max(0, lines - 1);
}

// Rounds to whole seconds first, then picks the form: 125.6 becomes "2m06s" and 3725 becomes
// "1h02m", where the seconds are dropped.
std::string durationText(double seconds) {
    char text[32];
    const long s = long(seconds + 0.5);
    if (s >= 3600) std::snprintf(text, sizeof text, "%ldh%02ldm", s / 3600, s / 60 % 60);
    else std::snprintf(text, sizeof text, "%ldm%02lds", s / 60, s % 60);
    return text;
}

void printProgress(size_t done, size_t total, double gameHours, double totalHours, double wallSeconds, bool last) {
    std::string left = "?";
    // Assumes the rest goes at the average pace so far: 2 of 8 game hours in 60 s leaves 60 * 6 /
    // 2 = 180 s, shown as "3m00s". Before any game time has been played there is no pace, and the
    // "?" stays.
    if (gameHours > 0) left = durationText(wallSeconds * (totalHours - gameHours) / gameHours);
    // On a terminal the line is rewritten in place; into a file, each one is a line of its own.
    const bool terminal = isatty(STDERR_FILENO);
    // The three spaces at the end cover what a longer line before it left on the terminal. The
    // last line ends with a newline there too, so later output starts on a fresh line.
    std::fprintf(stderr, "%sseeds %zu/%zu done, %.1f of %.1f game hours, %s elapsed, %s left%s", terminal ? "\r" : "",
                 done, total, gameHours, totalHours, durationText(wallSeconds).c_str(), last ? "0m00s" : left.c_str(),
                 terminal && !last ? "   " : "\n");
    std::fflush(stderr);
}

}  // namespace

// Returns an empty list with `error` set for any bad part, so callers need only test for empty.
// Ranges include both ends: "1,4,9-12" gives 1, 4, 9, 10, 11 and 12.
std::vector<uint32_t> parseSeedList(const std::string& text, std::string& error) {
    std::vector<uint32_t> seeds;
    std::stringstream parts(text);
    for (std::string part; std::getline(parts, part, ',');) {
        unsigned long from = 0, to = 0;
        char dash = 0, rest = 0;
        // The number of fields read tells the forms apart: "3" gives 1 and "9-12" gives 3. `rest`
        // exists to catch trailing text, as "9-12x" gives 4 and is refused.
        int read = std::sscanf(part.c_str(), "%lu%c%lu%c", &from, &dash, &to, &rest);
        // sscanf skips leading spaces and accepts a sign, so the characters are checked as well: "
        // 3" and "-3" both read one number and are still refused.
        if (read == 1 && part.find_first_not_of("0123456789") == std::string::npos) to = from;
        else if (read != 3 || dash != '-' || part.find_first_not_of("0123456789-") != std::string::npos) from = 0;
        // A `from` of 0 marks a part that did not parse and fails here like a real seed 0. The
        // other limits refuse backward ranges such as 5-2, seeds beyond 32 bits and ranges of more
        // than 100000 seeds, before the loop below fills memory with them.
        if (from < 1 || to < from || to > 0xffffffffUL || to - from >= 100000) {
            error = "--seeds wants seeds from 1 up as A-B, A or a comma list of them, got \"" + text + "\"";
            return {};
        }
        for (unsigned long s = from; s <= to; ++s) seeds.push_back(uint32_t(s));
    }
    if (seeds.empty()) error = "--seeds names no seed";
    return seeds;
}

// Options are bound by reference and filled during parsing, so `options` must outlive it. The
// checks here look at one value at a time; rules between options, such as the ad settings needing
// device runs, are left to runSimulate().
CLI::App* addSimulateCommand(CLI::App& cli, SimulateOptions& options) {
    CLI::App* cmd = cli.add_subcommand("simulate", "Play many seeds headless with the bot; write CSVs and plots");
    cmd->add_option("--seeds", options.seeds, "Seeds to play: 1-32, 3, or 1,4,9-12 (default 1-8)");
    cmd->add_option("--hours", options.hours, "Game hours each seed plays (default 1)")->check(finiteNumberIn(0.001, 1000));
    cmd->add_option("--step", options.step, "Game seconds a frame advances (default " + numberText(double(kSimulateStep), 6) + ")")
        ->check(finiteNumberIn(0.001, 0.25));
    cmd->add_option("--jobs", options.jobs, "Runs at once (default: every seed, up to four per core)")->check(CLI::Range(1u, 4096u));
    std::vector<std::string> names(std::begin(kAutoplayStrategyNames), std::end(kAutoplayStrategyNames));
    cmd->add_option("--strategy", options.strategy, "How the bot spends: bot (saves up for rooms) or greedy")
        ->check(CLI::IsMember(names));
    cmd->add_option("--set", options.setValues,
                    "KEY=VALUE handed to every run: a service setting, or a record value as RECORD.FIELD=VALUE "
                    "(Tandemo/Rooms/Level1/Room2_JuicePress.unlockCost=500); every run gets " +
                        joinedSets() + " first");
    cmd->add_option("--assets", options.assetsOverlay,
                    "A folder whose files replace the shipped assets of the same relative path in every run")
        ->check(nonEmptyText("the assets folder"));
    cmd->add_flag("--device", options.device,
                  "Play as on a phone: rewarded videos come from the mediation stand-in, not at once (editor play)");
    cmd->add_option("--ad-latency", options.adLatency, "Seconds an ad load takes in device runs")
        ->check(finiteNumberIn(0, 600));
    cmd->add_option("--ad-fill", options.adFill, "Share of ad loads that get an ad in device runs (0..1)")
        ->check(finiteNumberIn(0, 1));
    cmd->add_option("--out", options.outDir,
                    "Folder for runs.csv, timeline.csv, the plots and each seed's files (required)")
        ->check(nonEmptyText("the output folder"));
    // The leading "!" makes this a negative flag: giving it stores false in `plots`.
    cmd->add_flag("!--no-plots", options.plots, "Write the CSVs only");
    addSimulateNavCacheOptions(*cmd, options.navCache);
    // The subcommand is optional, so "simulate" alone plays seeds. This is also why `--out` is
    // tested in runSimulate() and not marked as required here: a comparison goes without it.
    cmd->require_subcommand(0, 1);
    addSimulateCompareCommand(*cmd, options.compare);
    return cmd;
}

std::filesystem::path plotScript() {
    return std::filesystem::path(FACTORY_SOURCE_DIR) / "tools" / "plot_simulation.py";
}

// Runs the script with its output going to this program's own, and waits for it to end. True needs
// a started process, a normal exit and status 0, so a missing interpreter or a killed script
// counts as not drawn.
bool drawPlots(const std::vector<std::string>& arguments) {
    std::vector<std::string> args = {"/usr/bin/python3", plotScript().string()};
    args.insert(args.end(), arguments.begin(), arguments.end());
    pid_t pid = startRun(args, {});
    int status = 0;
    return pid >= 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int runSimulate(const SimulateOptions& options) {
    if (options.compare.requested) return runSimulateCompare(options.compare);
    if (options.outDir.empty()) {
        std::fprintf(stderr, "factory simulate: --out is required (the folder for the CSVs and plots)\n");
        return 2;
    }
    std::string error;
    const std::vector<uint32_t> seeds = parseSeedList(options.seeds, error);
    if (seeds.empty()) {
        std::fprintf(stderr, "factory simulate: %s\n", error.c_str());
        return 2;
    }
    if ((!options.adLatency.empty() || !options.adFill.empty()) && !options.device) {
        std::fprintf(stderr, "factory simulate: --ad-latency and --ad-fill are for device runs (add --device)\n");
        return 2;
    }
    // A variant that cannot be built is refused once, not by every seed.
    if (std::vector<std::string> set = options.setValues, records = takeRecordOverrides(set);
        !records.empty() || !options.assetsOverlay.empty()) {
        // A trial build only, whose result is tested and not kept. The record values were taken
        // out of a copy, so `options.setValues` still reaches each run whole.
        registerGameDataTypes();
        if (!AssetOverlay::build(engine::assetsRoot(), options.assetsOverlay, records, error)) {
            std::fprintf(stderr, "factory simulate: %s\n", error.c_str());
            return 2;
        }
    }
    std::error_code ec;
    // This Linux link names the running program however it was called, and startRun() needs a real
    // path because it does not search for one.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        std::fprintf(stderr, "factory simulate: cannot find this program: %s\n", ec.message().c_str());
        return 1;
    }
    const std::filesystem::path out = options.outDir;
    std::vector<SeedRun> runs;
    for (uint32_t seed : seeds) {
        const std::filesystem::path dir = out / "seeds" / ("seed-" + std::to_string(seed));
        // Each seed starts from a fresh save, so that the same seed plays the same game.
        std::filesystem::remove_all(dir, ec);
        // Creates the seed's folder along with its data folder. Both must exist before the child
        // starts, as opening the log creates the file but not the folder it lies in.
        std::filesystem::create_directories(dir / "data", ec);
        if (ec) {
            std::fprintf(stderr, "factory simulate: cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
            return 1;
        }
        // The exit code begins at -1 and is replaced only when a child exits normally, so a run
        // that could not start or was killed is told apart from one that returned a status.
        runs.push_back({seed, -1, dir / "play.log", dir / "timeline.csv", !options.device});
    }
    // The library may report 0 cores when it cannot tell, which would otherwise give a default of
    // no jobs and a loop that starts nothing.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // Zero jobs means the default. On 4 cores that is 16: 8 seeds run as 8 jobs and 40 seeds as
    // 16, since more jobs than runs have no use.
    const unsigned jobs = std::min<unsigned>(options.jobs ? options.jobs : kRunsPerCore * cores,
                                            unsigned(runs.size()));

    const auto start = Clock::now();
    const double totalHours = options.hours * double(runs.size());
    std::map<pid_t, size_t> running;  // child -> index in runs
    size_t next = 0, done = 0;
    // Set back by the longer interval so that the first pass already shows a progress line.
    auto lastProgress = Clock::now() - kLogProgress;
    // `next` counts the runs handed to startRun() and `done` those that ended or could not start,
    // so `next` equals `done` plus the children in `running` after each pass. A run missing from
    // both counts would keep this loop from ending.
    while (done < runs.size()) {
        while (next < runs.size() && running.size() < jobs) {
            SeedRun& run = runs[next];
            pid_t pid = startRun(playArguments(program, options, run, run.log.parent_path() / "data"), run.log);
            // A failed start must count as done here, because no child will ever be reaped for it.
            if (pid < 0) ++done;  // its exit code stays -1
            else running[pid] = next;
            ++next;
        }
        int status = 0;
        // Polls without blocking so that progress keeps being shown while the children work. With
        // nothing running there is no child to ask about, and the call is skipped.
        pid_t pid = running.empty() ? 0 : waitpid(-1, &status, WNOHANG);
        // The wait takes any child of this process, so an id that is not in the map is ignored.
        if (pid > 0 && running.count(pid)) {
            // Only a normal exit has a status; a child ended by a signal gets -1.
            runs[running[pid]].exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            running.erase(pid);
            ++done;
        } else {
            // Sleeps only when no run was reaped, so children that end together are collected one
            // after another without a pause, and a free place is filled again on the next pass.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (Clock::now() - lastProgress >= (isatty(STDERR_FILENO) ? kTerminalProgress : kLogProgress) ||
            done == runs.size()) {
            lastProgress = Clock::now();
            double gameHours = 0;
            // Finished seeds count whole; running ones by the minutes their timelines show.
            for (size_t i = 0; i < next; ++i) {
                bool isRunning = false;
                for (const auto& [child, index] : running) isRunning |= index == i;
                // The timeline starts with a line for minute 0, so a running seed can show 61
                // lines for one hour; the cap keeps it from counting as more than its share. 30
                // lines count as 0.5 hours.
                gameHours += isRunning ? std::min(options.hours, minutesWritten(runs[i].timeline) / 60.0) : options.hours;
            }
            printProgress(done, runs.size(), gameHours, totalHours,
                          std::chrono::duration<double>(Clock::now() - start).count(), done == runs.size());
        }
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();

    // Written even when some seeds failed; their exit codes are in `runs` by now, and the status
    // for them is decided further down.
    if (!writeSimulationTables(runs, out, error)) {
        std::fprintf(stderr, "factory simulate: %s\n", error.c_str());
        return 1;
    }
    // The speed is game time over wall time: 8 seeds of 2 hours in 96 s are 57600 / 96 = 600 times
    // real time. The lower bound on `wall` avoids a division by zero.
    std::printf("%zu seeds x %s game hours in %.1f s (%.0fx real time over %u jobs)\n", runs.size(),
                numberText(options.hours).c_str(), wall, totalHours * 3600 / std::max(wall, 1e-9), jobs);
    std::printf("wrote %s and %s\n", (out / "runs.csv").c_str(), (out / "timeline.csv").c_str());
    std::string failed;
    for (const SeedRun& run : runs)
        if (run.exitCode != 0) failed += " " + std::to_string(run.seed) + " (" + run.log.string() + ")";
    if (options.plots && !drawPlots({out.string()})) {
        std::fprintf(stderr, "factory simulate: the plots were not drawn (/usr/bin/python3 %s %s)\n",
                     plotScript().c_str(), out.c_str());
        return 1;
    }
    // All failed seeds are named with their logs, but only the first has its ending shown: the
    // loop stops there, so that a cause shared by many seeds is not repeated for each.
    if (!failed.empty()) {
        std::fprintf(stderr, "factory simulate: these seeds did not finish their run:%s\n", failed.c_str());
        for (const SeedRun& run : runs)
            if (run.exitCode != 0) {
                std::ifstream log(run.log);
                // The last line that is not empty stands for the reason the run ended. An empty or
                // unreadable log leaves `last` empty, and the exit code then chooses the text:
                // negative for a run that did not start or was killed, otherwise the status
                // itself.
                std::string line, last;
                while (std::getline(log, line))
                    if (!line.empty()) last = line;
                if (last.empty())
                    last = run.exitCode < 0 ? "no output; it could not start or was killed"
                                            : "no output; exit status " + std::to_string(run.exitCode);
                std::fprintf(stderr, "factory simulate: seed %u ended with: %s\n", run.seed, last.c_str());
                break;
            }
        return 1;
    }
    return 0;
}
