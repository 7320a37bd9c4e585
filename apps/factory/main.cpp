// The game's program: `factory play` runs the game, headless or in a window; `factory simulate`
// plays many seeds of it with the bot.

#include "asset_overlay.h"
#include "autoplay.h"
#include "check_data.h"
#include "command_line_checks.h"
#include "data_damage.h"
#include "game_types.h"
#include "device_layer.h"
#include "embedded_backend.h"
#include "time_service.h"
#include "game_session.h"
#include "log_level_option.h"
#include "nav_cache_option.h"
#include "play_output.h"
#include "preflight.h"
#include "service_stand_ins.h"
#include "run_progress.h"
#include "run_summary.h"
#include "run_timeline.h"
#include "save_tools.h"
#include "service_setting_list.h"
#include "simulate.h"
#include "simulator_crowd.h"

#include "engine/assets/assets_root.h"
#include "engine/presentation/presentation.h"
#include "engine/input/input_script.h"
#include "engine/log/log.h"
#include "engine/window_module/window_module.h"
#include "game/core/save_table_manager.h"
#include "game/core/run_random.h"
#include "game/rooms_scene/rooms_manager.h"
#include "game/startup/renovate_scene_selector.h"

#include <CLI/CLI.hpp>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Set while the program's globals are initialised, before main's first statement, so the boot time
// includes command line parsing, the asset overlay and the data checks. The steady clock keeps a
// change of the system time out of the measurement.
const auto kProcessStart = std::chrono::steady_clock::now();

double millisSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart)
        .count();
}

// Wall-clock facts of the run: when the level's first frame ran, and how fast game time went.
struct RunClock {
    // Negative until the level clock system in play() sees a level; printRunClock leaves out the
    // boot and speed lines while it is.
    double levelFirstFrameMs = -1;
    double levelStartMs = 0;
    // Subtracted from the final game time, so that the start scenes do not count in the level's
    // speed.
    double levelStartGameTime = 0;
};

// The values hold what a plain `factory play` does. main binds the command line options to these
// fields by reference, so the object has to outlive the parse; play() then only reads it. Several
// fields use a value their option refuses (0 frames, 0 seconds, room -1, an empty folder) to mean
// that the option was not given.
struct PlayOptions {
    bool headless = false;
    bool skipPresentation = false;  // a simulation: nothing that only shows is done
    bool editorPlay = false;
    bool autoplay = false;
    // 0 is never handed to the random generator; see the check in play().
    uint32_t seed = 0;
    float step = 1.f / 60.f;
    int64_t frames = 0;
    double seconds = 0;
    std::string speed = "fixed";
    std::string dataDir;
    std::string screenshot;
    std::string logLevel;
    std::vector<std::string> taps;     // "SECONDS:X,Y": a tap at a screen point at that game time; "SECONDS:a": a key press
    std::string scene;               // a scene file to open instead of the start sequence, or a level to play
    int room = -1;                   // the room shown first (0-based), for screenshots
    std::string window = "540x960";  // logical portrait phone
    bool landscape = false;
    // Optional, so that a notification with empty intent data still differs from a start without
    // any notification.
    std::optional<std::string> fromNotification;
    std::vector<std::string> setValues;                // --set KEY=VALUE
    std::vector<services::SettingOverride> settings;   // the settings' own flags
    bool noBackend = false;
    std::string strategy = "bot";  // how the autoplay bot spends
    std::string timeline;          // a CSV line a game minute (run_timeline.h)
    std::string assetsOverlay;     // files laid over the shipped assets (asset_overlay.h)
    double saveEvery = 0;          // game seconds between hand-overs of the save; 0: every frame
    NavCacheOptions navCache;      // the navigation tile folder runs share (nav_cache_option.h)
};

// Speed is the game time passed since the level's first frame over the wall time passed since
// then. If that frame came at 2000 ms, it is now 5000 ms and game time moved on by 180 s, then 180
// / 3 prints 60x.
void printRunClock(const RunClock& clock, const GameSession& session) {
    if (clock.levelFirstFrameMs >= 0) {
        std::printf("boot: %.1f ms from process start to the level's first frame\n", clock.levelFirstFrameMs);
        double wall = (millisSinceStart() - clock.levelStartMs) / 1000.0;
        double game = session.world.time().time - clock.levelStartGameTime;
        if (wall > 0) std::printf("speed: %.0fx real time in the level\n", game / wall);
    }
    // On Linux ru_maxrss counts kilobytes, so 204800 prints as 200.0 MB.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory: %.1f MB\n", double(usage.ru_maxrss) / 1024.0);
}

void printSummary(GameSession& session) {
    // A copy, because the sort below would otherwise disturb the loop's own frame order. Costs are
    // recorded because play() switches keepFrameCosts on before the run; with an empty list both
    // figures print as 0.
    std::vector<float> costs = session.loop.frameMicros();
    std::sort(costs.begin(), costs.end());
    // With an even count this is the upper of the two middle costs: of 4 sorted costs it takes
    // index 2. The p99 below takes index 198 of 200, and index 0 when there is a single frame.
    double median = costs.empty() ? 0 : costs[costs.size() / 2];
    double p99 = costs.empty() ? 0 : costs[std::min(costs.size() - 1, size_t(double(costs.size()) * 0.99))];
    engine::Scene* scene = session.scenes.currentScene();
    std::printf("scene: %s (build index %d)\n", scene ? scene->name().c_str() : "none",
                scene ? scene->buildIndex() : -1);
    std::printf("frames: %lld\ngame time: %.2f s\nobjects: %d\nframe cost: median %.1f us, p99 %.1f us\n",
                static_cast<long long>(session.world.time().frameCount), session.world.time().time,
                engine::Object::liveCount(), median, p99);
}

// "WxH" in pixels, both between 64 and 8192; the landscape flag swaps a portrait size.
bool parseWindowSize(const std::string& text, bool landscape, int& width, int& height) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    // The fourth conversion is there to fail: "540x960" fills three fields, while "540x960px" also
    // fills `rest`, returns 4 and is refused. The outputs are written only after each check has
    // passed, so a refused text leaves the caller's width and height alone.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return false;
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
    // Only a portrait size is swapped: 540x960 becomes 960x540, and 1280x720 stays as it is.
    if (landscape && h > w) std::swap(w, h);
    width = w;
    height = h;
    return true;
}

void printAutoplaySummary(const AutoplayStats& stats) {
    std::printf("autoplay: %d taps, %d swipes\n", stats.totalTaps(), stats.swipes);
    for (const auto& [kind, count] : stats.taps) std::printf("  taps on %-18s %d\n", kind.c_str(), count);
    for (const auto& unlock : stats.unlocks)
        std::printf("  unlocked %-16s at %7.1f s\n", unlock.room.c_str(), unlock.time);
}

// The one line a run that cannot do what it was asked for ends with.
int refuse(const std::string& problem) {
    // Returns the exit code, so a caller can print and leave in one statement. 2 stands for a
    // request that cannot be carried out; main uses 1 for damaged game data and for a save that
    // was not stored.
    std::fprintf(stderr, "factory: %s\n", problem.c_str());
    return 2;
}

// Sets up one run from the outside in: window module, device layer, backend, session, then the
// systems that watch or drive the session, and at last the loop and its reports. The order of the
// locals matters, since they are destroyed in reverse: the session goes before the device layer,
// and that goes before the backend. The systems capture locals by reference, so those must stay in
// this scope while the loop runs.
int play(const PlayOptions& options) {
    // First, so that what the steps below log already obeys the chosen level.
    ApplyLogLevel(options.logLevel, !options.headless);
    if (options.headless && !options.screenshot.empty()) return refuse("--screenshot needs a window (drop --headless)");
    if (options.skipPresentation && !options.headless) return refuse("--skip-presentation needs --headless");
    engine::Presentation::setSkipped(options.skipPresentation);
    if (std::string problem = CheckDataFolder(options.dataDir); !problem.empty()) return refuse(problem);
    SessionOptions sessionOptions;
    sessionOptions.dataDir = options.dataDir;
    sessionOptions.editorPlay = options.editorPlay;
    // Together with the window case below, "max" gives AsFastAsPossible with or without a window,
    // while "fixed" gives FixedStep when headless and Free in a window. AsFastAsPossible also
    // makes the session read scene files at the switch itself.
    sessionOptions.clock =
        options.speed == "max" ? engine::ClockMode::AsFastAsPossible : engine::ClockMode::FixedStep;
    // A window plays in real time, unless asked for the fixed steps as fast as they go (so
    // that a screenshot of frame N shows game time N steps in).
    if (!options.headless && options.speed != "max") sessionOptions.clock = engine::ClockMode::Free;
    sessionOptions.step = options.step;
    // Seeded before the session exists, so that random choices made while the first scene loads
    // already follow the seed.
    if (options.seed != 0) game::SeedRunRandom(options.seed);
    game::SaveTableManager::SetStoreInterval(options.saveEvery);
    // A window run loads the window module first: its gamepad rumbles for the platform.
    std::string error;
    std::unique_ptr<engine::WindowFrontend> windowFrontend;
    // The module is loaded only for a window run; a headless run stops at the first operand and
    // leaves the pointer null, which the rumble choice below relies on.
    if (!options.headless && !(windowFrontend = engine::loadWindowFrontend(error))) {
        std::fprintf(stderr, "factory: %s\n", error.c_str());
        return 2;
    }
    DeviceLayerOptions deviceOptions{.dataDir = options.dataDir, .window = !options.headless,
                                     .rumble = windowFrontend ? windowFrontend->openGamepad() : engine::GamepadRumble(),
                                     .fromNotification = options.fromNotification};
    // A failure here is not reported at once: the text stays in `error`, the device layer is then
    // not opened, and the branch for a missing device prints it. That branch therefore serves both
    // bad --set values and a device layer that would not open.
    error = parseSetValues(options.setValues, deviceOptions.settings);
    // Appended behind the --set values, and the --no-backend switch behind both, so the list keeps
    // this order: --set, the settings' own flags, --no-backend.
    deviceOptions.settings.insert(deviceOptions.settings.end(), options.settings.begin(), options.settings.end());
    if (options.noBackend) deviceOptions.settings.push_back({backend_settings::kOff.key, "true"});
    EmbeddedBackend backend;  // outlives the device layer's HTTP client
    std::unique_ptr<DeviceLayer> device = error.empty() ? DeviceLayer::open(deviceOptions, error) : nullptr;
    if (!device) {
        std::fprintf(stderr, "factory: %s\n", error.c_str());
        return 2;
    }
    // Only a run that shows nothing may walk the crowd otherwise than the game.
    if (std::string refused = applySimulatorCrowd(device->settings(), options.skipPresentation); !refused.empty())
        return refuse(refused);
    // Opened before any scene is loaded; its summary is printed with the other reports at the end.
    openNavCache(options.navCache);
    int width = 0, height = 0;
    // Checked for headless runs too, so a malformed --window ends those with 2 as well.
    if (!parseWindowSize(options.window, options.landscape, width, height)) {
        std::fprintf(stderr, "factory play: --window wants WIDTHxHEIGHT in pixels (64 to 8192), got \"%s\"\n",
                     options.window.c_str());
        return 2;
    }
    // Without --data-dir the backend gets the application's default folder spelled out, because it
    // has no session to ask yet.
    error = backend.connect(device->settings(),
                            options.dataDir.empty() ? engine::Application::defaultDataPath()
                                                    : std::filesystem::path(options.dataDir),
                            options.editorPlay, device->net());
    // Has to follow connect(), which decides the URL passed here. When connect() failed this step
    // is skipped, so the first error is the one printed.
    if (error.empty()) error = connectTimeService(device->settings(), backend.url(), device->net());
    if (!error.empty()) {
        std::fprintf(stderr, "factory: %s\n", error.c_str());
        return 2;
    }
    // Built after the device layer and the backend, so its destructor runs while both still exist.
    // That destructor takes the focus away and tells the components to quit, which is when
    // notifications are scheduled and pending saves are stored.
    GameSession session(sessionOptions);
    PlayOutput output(session, windowFrontend.get(), width, height);
    // A window that was asked for may still fail to open. The run then goes on without one, except
    // when a screenshot depends on it.
    if (!options.screenshot.empty() && !output.hasWindow())
        return refuse("--screenshot needs a window, and none could be opened");
    device->attach(session, output.renderer());
    ServiceStandIns standIns(session.world, device->settings(), session.app.persistentDataPath(), output.hasWindow());
    session.loop.addSystem(engine::FramePhase::Update, "service stand-ins", [&] { standIns.update(); });
    // Without this there would be no frame costs for printSummary to sort.
    session.loop.keepFrameCosts(true);
    engine::InputScript script;
    for (const std::string& tap : options.taps) {
        double at = 0;
        float x = 0, y = 0;
        char rest = 0;
        char key = 0;
        // `rest` again catches trailing text: "2.5:270,480" converts three fields and is a tap.
        // "2.5:a" stops at the first coordinate, so the second pattern tries it as a key and reads
        // the time afresh. "2.5:A" and "2.5:7" match that pattern too but fail the lowercase test
        // and are refused.
        if (std::sscanf(tap.c_str(), "%lf:%f,%f%c", &at, &x, &y, &rest) == 3) {
            script.tap(at, {x, y});
        } else if (std::sscanf(tap.c_str(), "%lf:%c%c", &at, &key, &rest) == 2 && std::islower(key)) {
            // A press needs both edges: the key goes down at the given time and up 0.1 s of game
            // time later. The lambdas copy `key`, as the variable ends with this turn of the loop.
            script.at(at, [key](engine::Input& input) { input.queueKey(engine::Key(key), true); });
            script.at(at + 0.1, [key](engine::Input& input) { input.queueKey(engine::Key(key), false); });
        } else {
            std::fprintf(stderr, "factory play: --tap wants SECONDS:X,Y or SECONDS:KEY (a letter), got \"%s\"\n",
                         tap.c_str());
            return 2;
        }
    }
    // The script follows game time, so a tap falls at the same moment of play whether the run is
    // paced or as fast as it goes.
    if (!options.taps.empty())
        session.loop.addSystem(engine::FramePhase::Update, "scripted taps",
                               [&] { script.feed(session.input, session.world.time().time); });
    // Built in every run but updated only with --autoplay. The command line already limits the
    // strategy to the known names, so the fallback is only there for a name that does not parse.
    Autoplay bot(session.input, session.scenes, parseAutoplayStrategy(options.strategy).value_or(AutoplayStrategy::Bot));
    if (options.autoplay)
        session.loop.addSystem(engine::FramePhase::Update, "autoplay",
                               [&] { bot.update(session.world.time()); });
    RunClock runClock;
    session.loop.addSystem(engine::FramePhase::FirstFrame, "level clock", [&] {
        engine::Scene* scene = session.scenes.currentScene();
        // Build indexes from 2 up count as levels, so the scenes before them are left out. The
        // test for a negative time lets this happen once: later frames and later levels do not
        // move the start.
        if (runClock.levelFirstFrameMs < 0 && scene && scene->buildIndex() >= 2) {
            runClock.levelFirstFrameMs = millisSinceStart();
            runClock.levelStartMs = runClock.levelFirstFrameMs;
            runClock.levelStartGameTime = session.world.time().time;
        }
    });
    RunSummary summary;
    session.loop.addSystem(engine::FramePhase::AfterUpdate, "run summary", [&] { summary.sample(session.world); });
    RunProgress progress;
    session.loop.addSystem(engine::FramePhase::AfterUpdate, "run progress", [&] { progress.sample(session.world); });
    RunTimeline timeline;
    if (!options.timeline.empty()) {
        // Opened before the first scene loads, so a file that cannot be written ends the run at
        // once and not after hours of play.
        if (!timeline.open(options.timeline, error)) {
            std::fprintf(stderr, "factory play: %s\n", error.c_str());
            return 2;
        }
        session.loop.addSystem(engine::FramePhase::AfterUpdate, "timeline", [&] { timeline.sample(session.world); });
    }
    // Waits until the rooms manager exists and has rooms, which takes a scene load, and then acts
    // once, so that the run can change rooms afterwards. A number past the end shows the last
    // room: --room 9 with 4 rooms picks index 3.
    if (options.room >= 0)
        session.loop.addSystem(engine::FramePhase::AfterUpdate, "first room", [&, shown = false]() mutable {
            game::RoomsManager* rooms = game::RoomsManager::Ins();
            if (shown || !rooms || rooms->rooms().empty()) return;
            rooms->SetCurRoom(std::min(options.room, int(rooms->rooms().size()) - 1));
            shown = true;
        });
    // A level scene of the build list is played through the start sequence, as if it were the saved level.
    const int levelIndex = options.scene.empty() ? -1 : session.scenes.buildIndexOf(options.scene);
    // Must come before boot(), since the start sequence is what leads to the level. The index
    // comes from the build list the session's constructor has set.
    if (levelIndex >= game::RenovateSceneSelector::StartIndex) game::RenovateSceneSelector::OverrideLevel(levelIndex);
    // Other names, including build list scenes below the first level, go to bootScene, which looks
    // for the file and reports false when it is not there.
    if (options.scene.empty() || levelIndex >= game::RenovateSceneSelector::StartIndex) {
        session.boot();
    } else if (!session.bootScene(options.scene)) {
        std::fprintf(stderr, "factory play: no scene \"%s\" (a file scenes/NAME.scene.json under the assets folder)\n",
                     options.scene.c_str());
        return 2;
    }

    auto& time = session.world.time();
    // The screenshot is of the last frame (frame N, or the one that reaches the seconds asked
    // for; the first without either): asked for while it runs, written when it is drawn.
    int64_t shotFrame = options.frames > 0 ? options.frames : 1;
    session.loop.addSystem(engine::FramePhase::AfterUpdate, "screenshot", [&, taken = false]() mutable {
        if (options.screenshot.empty() || taken) return;
        // Mirrors the stop conditions of the loop below, with --frames deciding when it is given.
        // With --seconds 2 alone, it is the first frame whose game time has reached 2 s; `taken`
        // keeps later frames from asking again.
        const bool last = options.frames <= 0 && options.seconds > 0 ? time.time >= options.seconds
                                                                       : time.frameCount == shotFrame;
        if (!last) return;
        output.requestScreenshot(options.screenshot);
        taken = true;
    });
    // True ends the run. With both limits given, the one reached first counts. With neither, a run
    // that has no window stops here, since nobody could close it, and a windowed run is never
    // ended by this test.
    session.loop.run([&] {
        if (options.frames > 0 && time.frameCount >= options.frames) return true;
        if (options.seconds > 0 && time.time >= options.seconds) return true;
        return options.frames <= 0 && options.seconds <= 0 && (options.headless || !output.hasWindow());
    });
    // The reports read the live session, so they have to be printed before play() returns and
    // destroys it.
    printSummary(session);
    summary.print(session.world.time().time);
    progress.print();
    printRunClock(runClock, session);
    if (options.autoplay) printAutoplaySummary(bot.stats());
    standIns.printSummary();
    printNavCacheSummary();
    // Says only that the run went through; whether its last save was stored is checked by main
    // once the session is gone.
    return 0;
}

}  // namespace

// Declares the commands, parses once and hands over to the command that was named; its result
// becomes the exit code. For play, the assets are prepared and checked first, because a session
// should not start on missing or damaged data.
int main(int argc, char** argv) {
    CLI::App cli{"The candy factory"};
    cli.set_version_flag("--version", std::string("factory ") + engine::Application::versionText());
    cli.require_subcommand(1);
    PlayOptions playOptions;
    CLI::App* playCmd = cli.add_subcommand("play", "Run the game");
    playCmd->add_flag("--headless", playOptions.headless, "Run without a window");
    playCmd->add_flag("--skip-presentation", playOptions.skipPresentation,
                      "Headless: skip what only shows (particles, haptics); same outcome");
    playCmd->add_flag("--editor-play", playOptions.editorPlay, "Play without any outside service");
    playCmd->add_flag("--autoplay", playOptions.autoplay, "Let the game play itself");
    playCmd->add_option("--step", playOptions.step, "Game seconds a headless frame advances (default 1/60)")
        ->check(finiteNumberIn(0.001, 0.25));
    playCmd->add_option("--seed", playOptions.seed,
                        "Seed of the floor's random choices (0: a new one each run)");
    // 0 is refused here, which leaves it free to mean "no limit" in PlayOptions; --seconds works
    // the same way.
    playCmd->add_option("--frames", playOptions.frames, "Stop after this many frames")->check(positiveWholeNumber());
    playCmd->add_option("--seconds", playOptions.seconds, "Stop after this much game time")
        ->check(finitePositiveNumber());
    playCmd->add_option("--speed", playOptions.speed, "fixed (paced to the clock) or max")
        ->check(CLI::IsMember({"fixed", "max"}));
    playCmd->add_option("--data-dir", playOptions.dataDir, "Persistent data folder")
        ->check(nonEmptyText("the data folder"));
    playCmd->add_option("--tap", playOptions.taps, "Tap the screen point X,Y (pixels from the bottom left) at SECONDS of game time, or press a letter key (SECONDS:a)");
    playCmd->add_option("--scene", playOptions.scene,
                        "Open this scene (scenes/NAME.scene.json), e.g. camera_test; a level (level2) is played as the saved level");
    // Negative numbers are refused, so -1 can only mean that no room was asked for.
    playCmd->add_option("--room", playOptions.room, "Show this room first (0-based), for screenshots")
        ->check(CLI::NonNegativeNumber);
    playCmd->add_option("--window", playOptions.window, "Window size WIDTHxHEIGHT (default 540x960, portrait)");
    playCmd->add_flag("--landscape", playOptions.landscape, "Hold the phone sideways (swaps a portrait size)");
    playCmd->add_option("--screenshot", playOptions.screenshot, "Write a PNG of the last frame (of --frames N or --seconds S)");
    playCmd->add_option("--from-notification", playOptions.fromNotification,
                        "Start as if opened from the notification with this intent data");
    addServiceSettingFlags(*playCmd, playOptions.settings, playOptions.setValues);
    playCmd->add_flag("--no-backend", playOptions.noBackend, "Run with the SDK's backend client switched off");
    playCmd->add_option("--strategy", playOptions.strategy, "How the autoplay bot spends: bot or greedy")
        ->check(CLI::IsMember(std::vector<std::string>(std::begin(kAutoplayStrategyNames), std::end(kAutoplayStrategyNames))));
    playCmd->add_option("--timeline", playOptions.timeline, "Write a CSV line of cash, rooms and levels a game minute");
    playCmd->add_option("--assets", playOptions.assetsOverlay,
                        "A folder whose files replace the shipped assets of the same relative path")
        ->check(nonEmptyText("the assets folder"));
    playCmd->add_option("--save-every", playOptions.saveEvery,
                        "Game seconds between writes of the save (default: every frame that changed it); "
                        "it is written at each scene load and at the end as well")
        ->check(finiteNumberIn(0, 86400));
    addPlayNavCacheOptions(*playCmd, playOptions.navCache);
    AddLogLevelOption(*playCmd, playOptions.logLevel);
    CheckDataOptions checkOptions;
    CLI::App* checkCmd = addCheckDataCommand(cli, checkOptions);
    SaveToolOptions saveOptions;
    CLI::App* saveCmd = addSaveCommand(cli, saveOptions);
    SimulateOptions simulateOptions;
    CLI::App* simulateCmd = addSimulateCommand(cli, simulateOptions);
    // The macro returns from main by itself when parsing ends early, with the message and exit
    // code CLI11 gives for --help, --version or a bad option. Nothing below runs then.
    CLI11_PARSE(cli, argc, argv);
    if (*playCmd) {
        // A variant of the game (other files, overridden record values) plays from a folder of its own.
        std::unique_ptr<AssetOverlay> overlay;
        // Record overrides are taken from the --set values here, before play() parses those values
        // as service settings. The overlay pointer is declared outside this block so that the
        // folder's owner lives until play() has returned.
        if (std::vector<std::string> records = takeRecordOverrides(playOptions.setValues);
            !records.empty() || !playOptions.assetsOverlay.empty()) {
            // Needed this early because the overlay is built before any session exists; the
            // session's own call then does nothing.
            registerGameDataTypes();
            std::string error;
            overlay = AssetOverlay::build(engine::assetsRoot(), playOptions.assetsOverlay, records, error);
            if (!overlay) return refuse(error);
            // Switched before the two checks below, so they look at the variant that will be
            // played and not at the shipped files.
            engine::setAssetsRoot(overlay->root());
        }
        // No assets at all is one clear line, not a list of everything that is missing.
        if (std::string problem = CheckAssetsFolder(); !problem.empty()) return refuse(problem);
        if (int damage = countStructuralDamage(); damage > 0) {
            std::fprintf(stderr, "factory: the game data is damaged (%d problems, see above; factory check-data lists all)\n",
                         damage);
            return 1;
        }
        int code = play(playOptions);
        // The session is gone: its last save was waited for. Progress that did not reach the
        // disk is a failed run, whatever else went well.
        if (!game::SaveTableManager::lastRunStored()) {
            std::fprintf(stderr, "factory: the last save of this run did not reach the disk (see the log)\n");
            return 1;
        }
        return code;
    }
    // Exactly one command is required by the parser, so one of these applies when play was not
    // chosen.
    if (*checkCmd) return runCheckData(checkOptions);
    if (*simulateCmd) return runSimulate(simulateOptions);
    if (*saveCmd) return runSaveCommand(*saveCmd, saveOptions);
    return 0;
}
