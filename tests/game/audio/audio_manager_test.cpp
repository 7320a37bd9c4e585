/*
 * Checks the audio pool's handles, volumes and groups against what the output really plays, and
 * that buttons vibrate once per click. PlaySound fills in a handle, and later calls reach the
 * sound only through it. When the sound ends or is stopped the handle goes dead, while its player
 * turns idle and can be taken for another sound. Music and effects are silenced by group and both
 * groups start off, so a volume reaches the output only once its group is on.
 */
#include "game/audio/audio_manager.h"
#include "game/audio/buttons_haptic_manager.h"
#include "game/audio/vibration_so.h"

#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "tests/game/audio/audio_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game {
namespace {

TEST_F(AudioFixture, music_started_while_its_group_is_off_plays_silently_and_is_raised_without_a_restart) {
    AudioManager& audio = makeAudioManager();
    game->frames(1);
    PlayHandle music;
    audio.PlaySound(AudioId::Background_Music1, music);
    ASSERT_FALSE(music.isNone());
    audio.LoopSound(music);
    ASSERT_EQ(output.playing().size(), 1u);
    EXPECT_FLOAT_EQ(output.playing()[0].volume, 0.f) << "both groups start off";
    EXPECT_TRUE(output.playing()[0].loop);
    const engine::SoundId sound = output.playing()[0].id;

    // Ten frames are about 0.17 s, so a position above 0.05 after the group is raised shows that
    // the sound went on and was not started anew.
    game->frames(10);
    // The 0.6 is remembered while the output stays at 0, and it appears when the music group comes
    // on.
    audio.SetSoundVolume(music, 0.6f);
    EXPECT_FLOAT_EQ(output.playing()[0].volume, 0.f) << "a volume set while off waits for the group";
    audio.SetSFXActive(true);
    EXPECT_FLOAT_EQ(output.playing()[0].volume, 0.f) << "the effects group leaves music alone";
    audio.SetMusicActive(true);
    ASSERT_EQ(output.playing().size(), 1u);
    EXPECT_EQ(output.playing()[0].id, sound) << "the same sound goes on";
    EXPECT_GT(output.playing()[0].seconds, 0.05);
    EXPECT_FLOAT_EQ(output.playing()[0].volume, 0.6f);
    audio.SetMusicActive(false);
    EXPECT_FLOAT_EQ(output.playing()[0].volume, 0.f);
    EXPECT_EQ(audio.playingCount(), 1u) << "a silenced player keeps playing";
}

TEST_F(AudioFixture, a_finished_sound_is_unregistered_after_its_frame_and_its_handle_is_unknown) {
    AudioManager& audio = makeAudioManager();
    audio.SetSFXActive(true);
    game->frames(1);
    PlayHandle kick;
    audio.PlaySound(AudioId::Kick_SFX, kick);
    EXPECT_FLOAT_EQ(output.playing().at(0).volume, 1.f);
    EXPECT_EQ(audio.playingCount(), 1u);
    // 0.35 s is 21 frames, or 22 if the division lands just above and is rounded up; the 3 more
    // leave room for the player to be unregistered after the sound ends.
    game->frames(int(std::ceil(kClipSeconds / (1.0 / 60))) + 3);
    EXPECT_EQ(audio.playingCount(), 0u);
    EXPECT_EQ(audio.idleCount(), 1u);

    engine::LogCapture log;
    // All four calls use the dead handle. Stopping has a message of its own and the other three
    // share one, hence the counts 1 and 3.
    audio.StopSound(kick);
    audio.SetSoundVolume(kick, 1);
    audio.LoopSound(kick);
    audio.SetSoundBich(kick, 2);
    EXPECT_EQ(log.count("Sound is stopped already"), 1);
    EXPECT_EQ(log.count("Sound is not playing"), 3);

    PlayHandle again;
    audio.PlaySound(AudioId::Kick_SFX, again);
    // The player is the same one as before, so only a new handle keeps the old one from reaching
    // the new sound.
    EXPECT_NE(again, kick) << "every play gets a handle of its own";
    EXPECT_EQ(audio.idleCount(), 0u) << "the idle player is taken again";
    EXPECT_EQ(audio.playingCount(), 1u);
}

TEST_F(AudioFixture, stopping_one_sound_leaves_the_others_and_stop_all_ends_every_one) {
    AudioManager& audio = makeAudioManager();
    PlayHandle a, b, c;
    // No group is turned on in this test: sounds at volume 0 still count as playing at the output.
    audio.PlaySound(AudioId::Background_Music1, a);
    audio.PlaySound(AudioId::Kick_SFX, b);
    audio.PlaySound(AudioId::Kick_SFX, c);
    EXPECT_EQ(output.playing().size(), 3u);
    audio.StopSound(b);
    EXPECT_EQ(output.playing().size(), 2u);
    EXPECT_NE(audio.player(a), nullptr);
    EXPECT_NE(audio.player(c), nullptr);
    EXPECT_EQ(audio.player(b), nullptr);
    audio.StopAllSounds();
    EXPECT_TRUE(output.playing().empty());
    EXPECT_EQ(audio.playingCount(), 0u);
    // One player from the single stop and two from StopAllSounds.
    EXPECT_EQ(audio.idleCount(), 3u);
}

TEST_F(AudioFixture, an_unknown_audio_id_plays_nothing_and_gives_the_empty_handle) {
    AudioManager& audio = makeAudioManager();
    engine::LogCapture log;
    // Filled beforehand, so an empty handle afterwards shows that the failed play cleared it and
    // did not just leave it alone.
    PlayHandle handle{1, 2};
    audio.PlaySound(AudioId::GameOver_SFX, handle);
    EXPECT_TRUE(handle.isNone());
    EXPECT_TRUE(output.playing().empty());
    // One failed call logs both messages, which differ only in the brackets around the id.
    EXPECT_TRUE(log.contains("AudioSO of id(GameOver_SFX) not found"));
    EXPECT_TRUE(log.contains("AudioSO of id GameOver_SFX not found"));
}

TEST_F(AudioFixture, a_button_registered_twice_vibrates_once_per_click) {
    VibrationSO pattern;
    // UI stands second with other numbers, so 0.3 and 0.7 show that the entry is found by its id
    // and not by its place.
    pattern.vibrationsData = {{VibrationId::Collect, 0.9f, 0.9f}, {VibrationId::UI, 0.3f, 0.7f}};
    std::optional<VibrationData> played = pattern.PlayVibration(VibrationId::UI);
    ASSERT_TRUE(played);
    EXPECT_FLOAT_EQ(played->amplitude, 0.3f);
    ASSERT_EQ(haptics->played.size(), 1u);
    EXPECT_FLOAT_EQ(haptics->played[0].frequency, 0.7f);
    EXPECT_FALSE(pattern.PlayVibration(VibrationId::Give)) << "a missing id";
    EXPECT_EQ(haptics->played.size(), 1u) << "a missing id plays nothing";

    auto& manager = game->world.createObject("Haptics").addComponent<ButtonsHapticManagerr>();
    auto& button = game->world.createObject("Sell").addComponent<engine::Button>();
    manager.OnButtonAdded(button);
    // If this added a second listener, one click would log twice. The capture keeps its lines, so
    // the counts run 1, then 2.
    manager.OnButtonAdded(button);
    engine::LogCapture log;
    button.onClick.invoke();
    EXPECT_EQ(log.count("Play Haptics"), 1);
    button.onClick.invoke();
    EXPECT_EQ(log.count("Play Haptics"), 2);
}

TEST_F(AudioFixture, the_buttons_under_the_haptics_manager_vibrate_inactive_ones_included) {
    engine::GameObject& root = game->world.createObject("Ui");
    root.setActive(false);
    auto& manager = root.addComponent<ButtonsHapticManagerr>();
    engine::GameObject& hidden = root.createChild("Hidden");
    hidden.setActive(false);
    auto& inner = hidden.addComponent<engine::Button>();
    auto& shown = root.createChild("Shown").addComponent<engine::Button>();
    manager.SetHaptics();
    ASSERT_EQ(manager.buttons.size(), 2u);
    // Going active after SetHaptics must not hook the buttons again: two clicks still give two
    // lines, not four.
    root.setActive(true);
    engine::LogCapture log;
    inner.onClick.invoke();
    shown.onClick.invoke();
    EXPECT_EQ(log.count("Play Haptics"), 2);
}

}  // namespace
}  // namespace game
