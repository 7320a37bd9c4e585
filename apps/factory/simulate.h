#pragma once
// `factory simulate`: plays many seeds of the level headless with the autoplay bot, each in a
// child process of this program (`factory play ... --skip-presentation` with a data folder of
// its own), as many at once as asked (all cores by default), and writes what they did to an
// output folder: `runs.csv` (a row per seed), `timeline.csv` (a row per seed and game minute)
// and the plots drawn by tools/plot_simulation.py. Every run uses the fixed step clock and no
// outside service, so a seed plays the same way on any machine at any speed.
//
// Variants: `--assets DIR` and record overrides (`--set RECORD.FIELD=VALUE`, asset_overlay.h)
// reach every seed's run; they are checked once here, so a bad one refuses the whole
// simulation with one line. By default the runs are editor play, where a rewarded video pays
// at once; `--device` plays them as on a phone, with the mediation stand-in's ad loads taking
// `--ad-latency` seconds and filling `--ad-fill` of the time.

#include "nav_cache_option.h"
#include "simulate_compare.h"

#include "services/settings/service_settings.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace CLI {
class App;
}

inline constexpr float kSimulateStep = 0.1f;
struct SimulateOptions {
    std::string seeds = "1-8";  // "1-32", "3", "1,4,9-12"
    double hours = 1;           // game hours per seed
    // The simulator's mode: frames of a tenth of a second, the largest step whose unlock times
    // and levels stay inside the spread of the seeds at 1/60 s (sub-stepped physics and crowd,
    // the bot's pace in game time), with the presentation skipped; `--step` chooses another.
    // Larger frames cost more each: a quarter second plays only about a fifth faster.
    float step = kSimulateStep;
    unsigned jobs = 0;          // 0: every seed at once, up to a few per core
    std::string strategy = "bot";
    std::vector<std::string> setValues;  // handed to every run as --set KEY=VALUE
    std::string assetsOverlay;           // handed to every run as --assets DIR
    bool device = false;                 // play as on a phone rather than in editor play
    std::string adLatency, adFill;       // the mediation stand-in's, for device runs
    std::string outDir;
    bool plots = true;
    NavCacheOptions navCache;  // the navigation tile folder every run shares
    CompareOptions compare;  // `factory simulate compare A B`
};

// Adds `simulate` and its `compare`; runSimulate runs whichever was asked for.
CLI::App* addSimulateCommand(CLI::App& cli, SimulateOptions& options);
int runSimulate(const SimulateOptions& options);

// tools/plot_simulation.py of the source tree, and running it with these arguments (its output
// this program's); whether it drew them.
std::filesystem::path plotScript();
bool drawPlots(const std::vector<std::string>& arguments);

// The seeds a list names, in its order; empty (with `error` set) when it is not a list of
// seeds from 1 up ("1-32", "3", "1,4,9-12").
std::vector<uint32_t> parseSeedList(const std::string& text, std::string& error);
