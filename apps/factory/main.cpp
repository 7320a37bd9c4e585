// The game's program: `factory play` runs the game, headless or in a window.

#include "autoplay.h"
#include "manager_bot.h"
#include "check_data.h"
#include "device_layer.h"
#include "game_session.h"
#include "play_output.h"
#include "service_setting_list.h"

#include "engine/log/log.h"
#include "game/ai/ai_sleep_controller.h"
#include "game/resources/resource_format.h"
#include "game/resources/resource_save_table.h"
#include "game/production/production_random.h"
#include "game/selling/sales_counter.h"
#include "game/startup/renovate_scene_selector.h"
#include "game/rooms_scene/room.h"
#include "game/rooms/room_so.h"
#include "game/rooms_scene/rooms_manager.h"

#include <CLI/CLI.hpp>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

const auto kProcessStart = std::chrono::steady_clock::now();

double millisSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart)
        .count();
}

// Wall-clock facts of the run: when the level's first frame ran, and how fast game time went.
struct RunClock {
    double levelFirstFrameMs = -1;
    double levelStartMs = 0;
    double levelStartGameTime = 0;
};

struct PlayOptions {
    bool headless = false;
    bool editorPlay = false;
    bool autoplay = false;
    uint32_t seed = 0;
    float step = 1.f / 60.f;
    int64_t frames = 0;
    double seconds = 0;
    std::string speed = "fixed";
    std::string dataDir;
    std::string screenshot;
    std::string scene;  // a level scene by name, played instead of the saved level
    int room = -1;      // the room shown first (0-based), for screenshots
    std::optional<std::string> fromNotification;
    std::vector<std::string> setValues;                // --set KEY=VALUE
    std::vector<services::SettingOverride> settings;   // the settings' own flags
};

// When each room of the level opened, in game seconds from the level's start.
struct UnlockTimes {
    std::map<std::string, double> at;
    void sample(double levelTime) {
        game::RoomsManager* rooms = game::RoomsManager::Ins();
        if (!rooms) return;
        for (const auto& handle : rooms->rooms())
            if (game::RoomSO* so = handle ? handle->roomSO() : nullptr; so && so->IsUnlocked())
                at.emplace(so->roomName, levelTime);
    }
    void print() const {
        for (const auto& [room, seconds] : at)
            if (seconds > 0) std::printf("  %-16s opened at %d:%02d\n", room.c_str(), int(seconds) / 60, int(seconds) % 60);
    }
};

// Share of worker samples (one a second of game time) in which a worker was at work.
struct WorkerSamples {
    long busy = 0;
    long idle = 0;
    double next = 0;
    void sample(engine::World& world) {
        if (world.time().time < next) return;
        next = world.time().time + 1;
        for (auto* sleep : world.findObjectsOfType<game::AI_SleepController>())
            (sleep->IsSleeping() ? idle : busy)++;
    }
};

void printLevelSummary(const WorkerSamples& workers) {
    using namespace game;
    if (ResourceSaveRow* cash = ResourceSaveTable::Ins().Get(ResourceSaveId::Cash))
        std::printf("cash: %s (%.0f)\n", ResourceFormat::Format(cash->amount).c_str(), cash->amount);
    if (RoomsManager* rooms = RoomsManager::Ins()) {
        int unlocked = 0;
        for (const auto& handle : rooms->rooms()) {
            RoomSO* so = handle ? handle->roomSO() : nullptr;
            if (!so) continue;
            unlocked += so->IsUnlocked() ? 1 : 0;
            auto sales = SalesCounter::Totals().find(so->roomId);
            int sold = sales == SalesCounter::Totals().end() ? 0 : sales->second.products;
            std::printf("  %-16s %s level %2d, sold %d\n", so->roomName.c_str(),
                        so->IsUnlocked() ? "open  " : "locked", so->curRoomLevel(), sold);
        }
        std::printf("rooms unlocked: %d of %zu\n", unlocked, rooms->rooms().size());
    }
    long samples = workers.busy + workers.idle;
    if (samples > 0)
        std::printf("workers busy: %.0f%%, idle: %.0f%%\n", 100.0 * double(workers.busy) / double(samples),
                    100.0 * double(workers.idle) / double(samples));
}

void printRunClock(const RunClock& clock, const GameSession& session) {
    if (clock.levelFirstFrameMs >= 0) {
        std::printf("boot: %.1f ms from process start to the level's first frame\n", clock.levelFirstFrameMs);
        double wall = (millisSinceStart() - clock.levelStartMs) / 1000.0;
        double game = session.world.time().time - clock.levelStartGameTime;
        if (wall > 0) std::printf("speed: %.0fx real time in the level\n", game / wall);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory: %.1f MB\n", double(usage.ru_maxrss) / 1024.0);
}

void printSummary(GameSession& session) {
    std::vector<float> costs = session.loop.frameMicros();
    std::sort(costs.begin(), costs.end());
    double median = costs.empty() ? 0 : costs[costs.size() / 2];
    double p99 = costs.empty() ? 0 : costs[std::min(costs.size() - 1, size_t(double(costs.size()) * 0.99))];
    engine::Scene* scene = session.scenes.currentScene();
    std::printf("scene: %s (build index %d)\n", scene ? scene->name().c_str() : "none",
                scene ? scene->buildIndex() : -1);
    std::printf("frames: %lld\ngame time: %.2f s\nobjects: %d\nframe cost: median %.1f us, p99 %.1f us\n",
                static_cast<long long>(session.world.time().frameCount), session.world.time().time,
                engine::Object::liveCount(), median, p99);
}

void printAutoplaySummary(const AutoplayStats& stats) {
    std::printf("autoplay: %d sell taps, %d swipes, %d purchases\n", stats.sellTaps, stats.swipes,
                stats.purchases);
}

int play(const PlayOptions& options) {
    SessionOptions sessionOptions;
    sessionOptions.dataDir = options.dataDir;
    sessionOptions.editorPlay = options.editorPlay;
    sessionOptions.clock =
        options.speed == "max" ? engine::ClockMode::AsFastAsPossible : engine::ClockMode::FixedStep;
    if (!options.headless) sessionOptions.clock = engine::ClockMode::Free;
    sessionOptions.step = options.step;
    if (options.seed != 0) game::SeedProductionRandom(options.seed);
    DeviceLayerOptions deviceOptions{.dataDir = options.dataDir, .window = !options.headless,
                                     .fromNotification = options.fromNotification};
    std::string error = parseSetValues(options.setValues, deviceOptions.settings);
    deviceOptions.settings.insert(deviceOptions.settings.end(), options.settings.begin(), options.settings.end());
    std::unique_ptr<DeviceLayer> device = error.empty() ? DeviceLayer::open(deviceOptions, error) : nullptr;
    if (!device) {
        std::fprintf(stderr, "factory: %s\n", error.c_str());
        return 2;
    }
    GameSession session(sessionOptions);
    if (!options.scene.empty()) {
        const int index = session.scenes.buildIndexOf(options.scene);
        if (index < game::RenovateSceneSelector::StartIndex) {
            std::fprintf(stderr, "factory: no level scene named \"%s\" in the build list\n", options.scene.c_str());
            return 2;
        }
        game::RenovateSceneSelector::OverrideLevel(index);
    }
    PlayOutput output(session, options.headless ? PlayOutput::Mode::Headless : PlayOutput::Mode::Window);
    device->attach(session, output.renderer());
    session.loop.keepFrameCosts(true);
    Autoplay bot(session.input);
    ManagerBot managerBot(session.input);
    if (options.autoplay) {
        session.loop.addSystem(engine::FramePhase::Update, "autoplay",
                               [&] { bot.update(session.world.time()); });
        session.loop.addSystem(engine::FramePhase::Update, "autoplay managers",
                               [&] { managerBot.update(session.world.time()); });
    }
    if (options.room >= 0)
        session.loop.addSystem(engine::FramePhase::AfterUpdate, "first room", [&, shown = false]() mutable {
            game::RoomsManager* rooms = game::RoomsManager::Ins();
            if (shown || !rooms || rooms->rooms().empty()) return;
            rooms->SetCurRoom(std::min(options.room, int(rooms->rooms().size()) - 1));
            shown = true;
        });
    RunClock runClock;
    UnlockTimes unlocks;
    session.loop.addSystem(engine::FramePhase::FirstFrame, "level clock", [&] {
        engine::Scene* scene = session.scenes.currentScene();
        if (runClock.levelFirstFrameMs < 0 && scene && scene->buildIndex() >= 2) {
            runClock.levelFirstFrameMs = millisSinceStart();
            runClock.levelStartMs = runClock.levelFirstFrameMs;
            runClock.levelStartGameTime = session.world.time().time;
        }
    });
    WorkerSamples workers;
    session.loop.addSystem(engine::FramePhase::AfterUpdate, "worker samples", [&] {
        workers.sample(session.world);
        unlocks.sample(session.world.time().time - runClock.levelStartGameTime);
    });
    session.boot();

    auto& time = session.world.time();
    // The screenshot is of frame N: asked for while frame N runs, written when it is drawn.
    int64_t shotFrame = options.frames > 0 ? options.frames : 1;
    session.loop.addSystem(engine::FramePhase::AfterUpdate, "screenshot", [&] {
        if (!options.screenshot.empty() && time.frameCount == shotFrame)
            output.requestScreenshot(options.screenshot);
    });
    session.loop.run([&] {
        if (options.frames > 0 && time.frameCount >= options.frames) return true;
        if (options.seconds > 0 && time.time >= options.seconds) return true;
        return options.frames <= 0 && options.seconds <= 0 && (options.headless || !output.hasWindow());
    });
    printSummary(session);
    printLevelSummary(workers);
    unlocks.print();
    printRunClock(runClock, session);
    if (options.autoplay) {
        printAutoplaySummary(bot.stats());
        const ManagerBotStats& managers = managerBot.stats();
        std::printf("autoplay managers: %d card keys, %d hires, %d upgrades\n", managers.cardKeys, managers.hires,
                    managers.upgrades);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"The candy factory"};
    cli.require_subcommand(1);
    PlayOptions playOptions;
    CLI::App* playCmd = cli.add_subcommand("play", "Run the game");
    playCmd->add_flag("--headless", playOptions.headless, "Run without a window");
    playCmd->add_flag("--editor-play", playOptions.editorPlay, "Play without any outside service");
    playCmd->add_flag("--autoplay", playOptions.autoplay, "Let the game play itself");
    playCmd->add_option("--step", playOptions.step, "Game seconds a headless frame advances (default 1/60)")
        ->check(CLI::Range(0.001f, 0.25f));
    playCmd->add_option("--seed", playOptions.seed,
                        "Seed of the floor's random choices (0: a new one each run)");
    playCmd->add_option("--frames", playOptions.frames, "Stop after this many frames");
    playCmd->add_option("--seconds", playOptions.seconds, "Stop after this much game time");
    playCmd->add_option("--speed", playOptions.speed, "fixed (paced to the clock) or max")
        ->check(CLI::IsMember({"fixed", "max"}));
    playCmd->add_option("--data-dir", playOptions.dataDir, "Persistent data folder");
    playCmd->add_option("--room", playOptions.room, "Show this room first (0-based), for screenshots");
    playCmd->add_option("--scene", playOptions.scene, "Play this level scene (by name) instead of the saved level");
    playCmd->add_option("--screenshot", playOptions.screenshot, "Write a PNG of the last frame (--frames N)");
    playCmd->add_option("--from-notification", playOptions.fromNotification,
                        "Start as if opened from the notification with this intent data");
    addServiceSettingFlags(*playCmd, playOptions.settings, playOptions.setValues);
    CheckDataOptions checkOptions;
    CLI::App* checkCmd = addCheckDataCommand(cli, checkOptions);
    CLI11_PARSE(cli, argc, argv);
    if (*playCmd) return play(playOptions);
    if (*checkCmd) return runCheckData(checkOptions);
    return 0;
}
