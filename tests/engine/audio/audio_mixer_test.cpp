/*
 * Mixes and advances hand-built voices over clips of constant samples and compares the result with
 * values worked out by hand. Because a clip's samples are all alike, any output sample shows the
 * gain directly. Mixing and advancing both move a voice's position and finished flag, which the
 * later tests read back.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

std::shared_ptr<const AudioClip> constantClip(float value, size_t frames) {
    auto clip = std::make_shared<AudioClip>();
    clip->path = "test";
    // Samples are interleaved left and right, so a frame takes two floats.
    clip->samples.assign(frames * 2, value);
    return clip;
}

TEST(AudioMixer, voices_add_up_scaled_by_their_volume_and_the_master_and_clamp) {
    // The second row gives 0.5 * 0.5 + 0.25 * 2 = 0.75; the fourth sums to 1.6 and is clamped to
    // 1.
    struct Case {
        float a, volumeA, b, volumeB, master, want;
    } cases[] = {
        {0.5f, 1, 0.25f, 1, 1, 0.75f}, {0.5f, 0.5f, 0.25f, 2, 1, 0.75f}, {0.5f, 1, 0.5f, 1, 0.5f, 0.5f},
        {0.8f, 1, 0.8f, 1, 1, 1.f},    {-0.8f, 1, -0.8f, 1, 1, -1.f},
    };
    for (const Case& c : cases) {
        std::vector<Voice> voices{{1, constantClip(c.a, 100), 0, c.volumeA},
                                  {2, constantClip(c.b, 100), 0, c.volumeB}};
        float out[2 * 10];
        mixVoices(voices, out, 10, c.master);
        EXPECT_FLOAT_EQ(out[0], c.want);
        EXPECT_FLOAT_EQ(out[19], c.want);
    }
}

TEST(AudioMixer, a_voice_ends_with_its_clip_and_leaves_silence_after_it) {
    std::vector<Voice> voices{{1, constantClip(0.5f, 4)}};
    float out[2 * 8];
    mixVoices(voices, out, 8, 1);
    EXPECT_TRUE(voices[0].finished);
    EXPECT_FLOAT_EQ(out[2 * 3], 0.5f);
    EXPECT_FLOAT_EQ(out[2 * 4], 0.f);
}

TEST(AudioMixer, a_looping_voice_wraps_round_and_never_ends) {
    std::vector<Voice> voices{{1, constantClip(0.5f, 4), 0, 1, 1, true}};
    float out[2 * 10];
    mixVoices(voices, out, 10, 1);
    EXPECT_FALSE(voices[0].finished);
    EXPECT_FLOAT_EQ(out[2 * 9], 0.5f);
    // Ten frames round a four-frame loop leave the position at 10 - 8 = 2.
    EXPECT_DOUBLE_EQ(voices[0].position, 2);
    advanceVoices(voices, 1000);
    EXPECT_FALSE(voices[0].finished);
}

TEST(AudioMixer, pitch_plays_faster_or_slower) {
    std::vector<Voice> fast{{1, constantClip(0.5f, 100), 0, 1, 2}};
    // At pitch 2, 49 frames use up 98 of the clip's 100; one more reaches the end.
    advanceVoices(fast, 49);
    EXPECT_FALSE(fast[0].finished);
    advanceVoices(fast, 1);
    EXPECT_TRUE(fast[0].finished);
    std::vector<Voice> slow{{1, constantClip(0.5f, 100), 0, 1, 0.5f}};
    advanceVoices(slow, 199);
    EXPECT_FALSE(slow[0].finished);
}

}  // namespace
}  // namespace engine
