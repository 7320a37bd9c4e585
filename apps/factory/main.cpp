// The game's program: `factory play` runs the game, headless or in a window.

#include "engine/app/application.h"
#include "engine/app/frame_loop.h"
#include "engine/log/text_format.h"
#include "engine/object/world.h"
#include "engine/scene/scene_manager.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>

namespace {

struct PlayOptions {
    bool headless = false;
    int64_t frames = 0;
    double seconds = 0;
    std::string speed = "fixed";
    std::string dataDir;
};

int play(const PlayOptions& options) {
    using namespace engine;
    Application app;
    if (!options.dataDir.empty()) app.setPersistentDataPath(options.dataDir);
    World world;
    SceneManager scenes(world);
    Input input;
    FrameLoop loop(world, scenes, input, app);
    loop.setClock(options.speed == "max" ? ClockMode::AsFastAsPossible : ClockMode::FixedStep);
    loop.keepFrameCosts(true);
    if (scenes.buildCount() > 0) scenes.loadSceneNow(0);

    loop.run([&] {
        if (options.frames > 0 && world.time().frameCount >= options.frames) return true;
        if (options.seconds > 0 && world.time().time >= options.seconds) return true;
        return options.frames <= 0 && options.seconds <= 0;
    });

    std::vector<float> costs = loop.frameMicros();
    std::sort(costs.begin(), costs.end());
    double median = costs.empty() ? 0 : costs[costs.size() / 2];
    double p99 = costs.empty() ? 0 : costs[std::min(costs.size() - 1, size_t(double(costs.size()) * 0.99))];
    std::printf("frames: %lld\ngame time: %.2f s\nobjects: %d\nframe cost: median %.1f us, p99 %.1f us\n",
                static_cast<long long>(world.time().frameCount), world.time().time, Object::liveCount(), median,
                p99);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"The candy factory"};
    cli.require_subcommand(1);
    PlayOptions play_options;
    CLI::App* playCmd = cli.add_subcommand("play", "Run the game");
    playCmd->add_flag("--headless", play_options.headless, "Run without a window");
    playCmd->add_option("--frames", play_options.frames, "Stop after this many frames");
    playCmd->add_option("--seconds", play_options.seconds, "Stop after this much game time");
    playCmd->add_option("--speed", play_options.speed, "fixed (paced to the clock) or max")
        ->check(CLI::IsMember({"fixed", "max"}));
    playCmd->add_option("--data-dir", play_options.dataDir, "Persistent data folder");
    CLI11_PARSE(cli, argc, argv);
    if (*playCmd) return play(play_options);
    return 0;
}
