/*
 * Points the process-wide audio output, platform and record set at objects the fixture owns. The
 * constructor installs them before it starts the game, and the destructor ends the game before
 * taking them away, so a running game always finds them in place. A test may call start() again to
 * replace the game, while output, platform and folder stay as they are.
 */
#pragma once
// A running game on its own data folder with a silent audio output moved on every frame, a
// recording platform, an audio manager and the records: music Background_Music1 and the
// effect Kick_SFX, both the 0.35 s coin chime.

#include "engine/app/application.h"
#include "engine/app/frame_loop.h"
#include "engine/audio/audio_output.h"
#include "engine/frame_hooks/audio_system.h"
#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_manager.h"
#include "game/audio/audio_manager.h"
#include "game/audio/audio_so.h"
#include "game/core/record_finder.h"
#include "tests/support/test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace game {

struct AudioGame {
    engine::Application app;
    engine::World world;
    engine::SceneManager scenes;
    engine::Input input;
    engine::FrameLoop loop;

    // Members are built in the order they are declared, so app, world, scenes and input exist by
    // the time loop is built from them; keep loop last.
    explicit AudioGame(const std::filesystem::path& folder) : scenes(world), loop(world, scenes, input, app) {
        app.setPersistentDataPath(folder);
        world.createScene("level");
        loop.setClock(engine::ClockMode::AsFastAsPossible);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) loop.runFrame();
    }
};

struct AudioFixture : ::testing::Test {
    // Has to match the clip that record() names, since tests work out from it how many frames a
    // sound lasts.
    static constexpr double kClipSeconds = 0.35;

    // Named after the running test, so no two tests of this fixture share saved data.
    std::filesystem::path folder = freshTestFolder("audio-" + std::string(
        ::testing::UnitTest::GetInstance()->current_test_info()->name()));
    engine::NullAudioOutput output;
    engine::RecordingHaptics* haptics = nullptr;
    std::unique_ptr<engine::Platform> platform;
    std::unique_ptr<AudioGame> game;

    AudioFixture() {
        auto recording = std::make_unique<engine::RecordingHaptics>();
        // Taken before the move, since the platform owns the recorder from then on; the pointer is
        // good only while platform lives.
        haptics = recording.get();
        platform = std::make_unique<engine::Platform>(engine::DeviceFacts{}, std::move(recording), nullptr);
        engine::Platform::install(platform.get());
        engine::AudioOutput::install(&output);
        RecordFinder<AudioSO>::Records records;
        records.push_back(record(AudioId::Background_Music1, false));
        records.push_back(record(AudioId::Kick_SFX, true));
        RecordFinder<AudioSO>::setRecords(std::move(records));
        start();
    }
    ~AudioFixture() override {
        game.reset();
        RecordFinder<AudioSO>::reset();
        engine::AudioOutput::install(nullptr);
        engine::Platform::install(nullptr);
    }

    // A fresh run on the same data folder (the previous one ends first).
    void start() {
        // Without this, the assignment below would build the new game while the old one was still
        // alive, two at once on one folder.
        game.reset();
        game = std::make_unique<AudioGame>(folder);
        // The audio system belongs to a loop, so each new game needs it added again.
        engine::addAudioSystem(game->loop, output);
    }

    AudioManager& makeAudioManager() { return game->world.createObject("Audio").addComponent<AudioManager>(); }

    static std::unique_ptr<AudioSO> record(AudioId id, bool isSFX) {
        auto r = std::make_unique<AudioSO>();
        r->id = id;
        r->isSFX = isSFX;
        r->clip.path = "sounds/coin.wav";
        return r;
    }
};

}  // namespace game
