/*
 * Runs sounds on an output without a device, whose clock moves when a test calls update with a
 * number of seconds. The first tests drive the output directly; the later ones go through an
 * AudioSource component, which finds the output through the installed global pointer. Both look at
 * the output's list of playing sounds, so a sound counts as ended once it has left that list.
 */
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/log/log.h"
#include "engine/object/world.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The generated coin chime lasts 0.35 s (tools/make_sounds.py).
constexpr const char* kCoin = "sounds/coin.wav";
constexpr double kCoinSeconds = 0.35;

// Installs its own output for the length of one test. The destructor body runs before the member
// is destroyed, so the global pointer is cleared while the output still exists.
struct NullAudioFixture : ::testing::Test {
    NullAudioOutput output;
    NullAudioFixture() { AudioOutput::install(&output); }
    ~NullAudioFixture() override { AudioOutput::install(nullptr); }
};

TEST_F(NullAudioFixture, a_sound_plays_for_its_clip_length_in_real_time) {
    EXPECT_NEAR(output.clipSeconds(kCoin), kCoinSeconds, 1e-3);
    SoundId id = output.play(kCoin, 0.5f);
    ASSERT_NE(id, 0u);
    output.update(0.2f);
    EXPECT_TRUE(output.isPlaying(id));
    auto playing = output.playing();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0].clip, kCoin);
    EXPECT_FLOAT_EQ(playing[0].volume, 0.5f);
    EXPECT_NEAR(playing[0].seconds, 0.2, 1e-4);
    output.update(0.2f);
    EXPECT_FALSE(output.isPlaying(id));
    EXPECT_TRUE(output.playing().empty());
}

TEST_F(NullAudioFixture, a_paused_output_holds_its_sounds_where_they_are) {
    SoundId id = output.play(kCoin);
    output.setPaused(true);
    // Ten seconds is far beyond the 0.35 s clip, so the sound would have ended had the pause not
    // held it.
    output.update(10);
    EXPECT_TRUE(output.isPlaying(id));
    output.setPaused(false);
    output.update(1);
    EXPECT_FALSE(output.isPlaying(id));
}

TEST_F(NullAudioFixture, a_looping_sound_plays_until_stopped) {
    SoundId id = output.play(kCoin, 1, true);
    output.update(5);
    EXPECT_TRUE(output.isPlaying(id));
    output.stop(id);
    EXPECT_FALSE(output.isPlaying(id));
    // Stopping an id that has already ended must be harmless.
    output.stop(id);
}

TEST_F(NullAudioFixture, a_clip_that_cannot_load_plays_nothing_and_is_logged_once) {
    LogCapture capture;
    EXPECT_EQ(output.play("sounds/none.wav"), 0u);
    EXPECT_EQ(output.play("sounds/none.wav"), 0u);
    EXPECT_EQ(output.play("../outside.wav"), 0u);
    EXPECT_DOUBLE_EQ(output.clipSeconds("sounds/none.wav"), 0);
    // Three failed plays name two different paths, and asking for the missing clip's length adds
    // no line, hence two warnings.
    EXPECT_EQ(capture.countAtLevel(LogLevel::Warning), 2);
    EXPECT_FALSE(output.isPlaying(0));
}

// The world owns the source; the pointer is a borrowed shortcut. As a member of the derived
// fixture the world is destroyed before the base destructor uninstalls the output.
struct AudioSourceFixture : NullAudioFixture {
    World world;
    AudioSource* source = nullptr;
    AudioSourceFixture() {
        world.createScene("audio");
        source = &world.createObject("Speaker").addComponent<AudioSource>();
        source->clip = kCoin;
    }
};

TEST_F(AudioSourceFixture, play_restarts_the_main_sound_and_stop_ends_it) {
    source->setVolume(0.25f);
    source->play();
    output.update(0.3f);
    source->play();
    // The two updates add up to 0.6 s, more than the clip, so the source still plays here because
    // the second play began again from zero.
    output.update(0.3f);
    EXPECT_TRUE(source->isPlaying()) << "the restart began a fresh sound";
    ASSERT_EQ(output.playing().size(), 1u);
    EXPECT_FLOAT_EQ(output.playing()[0].volume, 0.25f);
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(output.playing().empty());
    EXPECT_NEAR(source->clipLength(), kCoinSeconds, 1e-3);
}

TEST_F(AudioSourceFixture, one_shots_overlap_the_main_sound_and_end_by_themselves) {
    source->play();
    source->playOneShot("sounds/pop.wav", 0.5f);
    source->playOneShot("sounds/pop.wav");
    EXPECT_EQ(output.playing().size(), 3u);
    output.update(0.2f);  // the pop is 0.12 s
    EXPECT_EQ(output.playing().size(), 1u);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceFixture, disabling_the_source_stops_everything_it_plays_and_enabling_may_start_it) {
    source->play();
    source->playOneShot("sounds/click.wav");
    source->setEnabled(false);
    EXPECT_TRUE(output.playing().empty());
    source->playOnEnable = true;
    source->loop = true;
    source->setEnabled(true);
    output.update(2);
    EXPECT_TRUE(source->isPlaying());
    world.destroy(source->gameObject());
    // The destroyed object is torn down at the flush, and its looping sound must go with it.
    world.flushDestroyed();
    EXPECT_TRUE(output.playing().empty());
}

TEST_F(AudioSourceFixture, without_an_installed_output_sources_play_on_the_built_in_null_one) {
    // Replaces the fixture's output with none; its list staying empty shows that the sound went
    // elsewhere.
    AudioOutput::install(nullptr);
    source->play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(output.playing().empty());
    source->stop();
}

}  // namespace
}  // namespace engine
