/*
 * Opens the real SDL output on drivers that need no sound hardware, chosen through the
 * SDL_AUDIODRIVER environment variable. That variable must be set before the output is opened, and
 * the fixture puts it back afterwards. Playback runs in real time, so the tests poll with a time
 * limit instead of stepping a clock.
 */
#include "engine/audio_sdl/sdl_audio_output.h"
#include "engine/log/log.h"
#include "tests/support/test_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace engine {
namespace {

// Plays on the device until the sound ends or `limit` passes; true when it ended.
bool waitUntilFinished(AudioOutput& output, SoundId id, std::chrono::milliseconds limit) {
    // The steady clock does not jump when the system time is changed, so the limit holds.
    auto until = std::chrono::steady_clock::now() + limit;
    while (output.isPlaying(id) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        output.update(0.01f);
    }
    return !output.isPlaying(id);
}

struct SdlAudioFixture : ::testing::Test {
    std::string previousDriver;
    SdlAudioFixture() {
        // Copies the text, because the pointer from getenv may become invalid once a test calls
        // setenv.
        if (const char* d = std::getenv("SDL_AUDIODRIVER")) previousDriver = d;
    }
    ~SdlAudioFixture() override {
        // A hint lives in SDL's own state, apart from the environment, and could otherwise carry
        // over into the next test.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (previousDriver.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", previousDriver.c_str(), 1);
    }
};

TEST_F(SdlAudioFixture, the_disk_driver_receives_the_mixed_clip_and_the_sound_finishes) {
    std::filesystem::path file = testScratchRoot() / "audio_disk.raw";
    std::filesystem::create_directories(file.parent_path());
    // Samples left by an earlier run would otherwise be able to satisfy the checks.
    std::filesystem::remove(file);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        // Scoped to this block so that the output is destroyed before its file is read.
        auto output = SdlAudioOutput::open();
        ASSERT_TRUE(output);
        EXPECT_STREQ(output->driver(), "disk");
        SoundId id = output->play("sounds/coin.wav");
        ASSERT_NE(id, 0u);
        EXPECT_TRUE(output->isPlaying(id));
        EXPECT_TRUE(waitUntilFinished(*output, id, std::chrono::seconds(5)));
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    float s;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
    float peak = 0;
    for (float v : samples) peak = std::max(peak, std::abs(v));
    // 0.35 s of stereo floats at 48 kHz is 33600 samples; silence around the chime may add more.
    EXPECT_GE(samples.size(), size_t(0.35 * 48000 * 2));
    EXPECT_GT(peak, 0.1f) << "the chime reached the device";
    EXPECT_LE(peak, 1.f);
}

TEST_F(SdlAudioFixture, the_dummy_driver_plays_a_clip_to_its_end_in_real_time) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto output = SdlAudioOutput::open();
    ASSERT_TRUE(output);
    EXPECT_STREQ(output->driver(), "dummy");
    auto start = std::chrono::steady_clock::now();
    SoundId id = output->play("sounds/pop.wav");
    EXPECT_TRUE(waitUntilFinished(*output, id, std::chrono::seconds(5)));
    // The bound lies a little under the clip's 0.12 s to leave room for the device's timing.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100))
        << "the 0.12 s pop ran in time";
}

TEST_F(SdlAudioFixture, an_unusable_driver_falls_back_to_the_silent_one_with_a_warning) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture capture;
    auto output = SdlAudioOutput::open();
    ASSERT_TRUE(output);
    EXPECT_STREQ(output->driver(), "dummy");
    EXPECT_EQ(capture.countAtLevel(LogLevel::Warning), 1);
    SoundId id = output->play("sounds/click.wav");
    EXPECT_TRUE(waitUntilFinished(*output, id, std::chrono::seconds(5)));
}

}  // namespace
}  // namespace engine
