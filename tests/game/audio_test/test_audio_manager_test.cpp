// The audio test screen's driver: the drop-downs list every AudioId and its buttons reach the
// audio pool with the chosen id and the kept handles.

#include "game/audio_test/test_audio_manager.h"

#include "engine/log/log.h"
#include "tests/game/audio/audio_fixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Puts the test screen on top of the audio fixture, with each control on a child of its own. The
// controls are kept as handles so a test can work them from outside, as a user would. Everything
// here is empty until build() has run, so a test calls that first.
struct TestScreenFixture : AudioFixture {
    engine::Handle<TestAudioManager> screen;
    engine::Handle<engine::Dropdown> musicChoice, sfxChoice;
    engine::Handle<engine::Button> playSfx, setSfxVolume, stopAll;
    engine::Handle<engine::Slider> sfxVolume;
    engine::Handle<OnOffToggle> sfxLoop;
    AudioManager* audio = nullptr;

    void build() {
        audio = &makeAudioManager();
        // With the effects group off, a volume set from the screen would be held back and the
        // output would stay silent.
        audio->SetSFXActive(true);
        engine::GameObject& root = game->world.createObject("AudioTest");
        // Kept inactive until the fields below are filled, so the screen finds its controls when
        // it comes live.
        root.setActive(false);
        // Without the written return type the lambda would return a GameObject by value instead of
        // the child itself.
        auto child = [&](const char* name) -> engine::GameObject& { return root.createChild(name); };
        musicChoice = &child("Music").addComponent<engine::Dropdown>();
        sfxChoice = &child("Sfx").addComponent<engine::Dropdown>();
        playSfx = &child("PlaySfx").addComponent<engine::Button>();
        setSfxVolume = &child("SetSfxVolume").addComponent<engine::Button>();
        stopAll = &child("StopAll").addComponent<engine::Button>();
        sfxVolume = &child("SfxVolume").addComponent<engine::Slider>();
        sfxLoop = &child("SfxLoop").addComponent<OnOffToggle>();
        auto& s = root.addComponent<TestAudioManager>();
        s._musicDropdown = musicChoice;
        s._sfxDropdown = sfxChoice;
        s._playSfxButton = playSfx;
        s._setSfxVolumeButton = setSfxVolume;
        s._stopAllButton = stopAll;
        s._sfxVolume = sfxVolume;
        s._sfxLoop = sfxLoop;
        screen = &s;
        root.setActive(true);
        // Gives the screen a frame to finish starting before a test touches its controls.
        game->frames(1);
    }
};

TEST_F(TestScreenFixture, drop_downs_list_the_audio_ids_and_the_buttons_drive_the_chosen_sound) {
    build();
    // Only two of these five ids have a record in the fixture, so the lists come from the ids
    // themselves and not from the records.
    const std::vector<std::string> names = {"Background_Music1", "Background_Music2", "Cymbal_SFX", "GameOver_SFX",
                                            "Kick_SFX"};
    EXPECT_EQ(musicChoice->options(), names);
    EXPECT_EQ(sfxChoice->options(), names);

    // The value is a place in the list counted from 0, so 4 picks Kick_SFX.
    sfxChoice->setValue(4);
    playSfx->onClick.invoke();
    engine::AudioSource* player = audio->player(screen->_sfxSourceIdentifier);
    ASSERT_NE(player, nullptr) << "Kick_SFX plays under the kept handle";
    EXPECT_TRUE(player->isPlaying());

    sfxVolume->setValue(0.3f);
    setSfxVolume->onClick.invoke();
    EXPECT_FLOAT_EQ(player->volume(), 0.3f);
    // The toggle acts on the playing sound at once, with no button to confirm it.
    sfxLoop->ToggleOn();
    EXPECT_TRUE(player->loop);
    sfxLoop->ToggleOff();
    EXPECT_FALSE(player->loop);

    stopAll->onClick.invoke();
    // Whatever handle the screen still holds, the pool no longer knows a player for it.
    EXPECT_EQ(audio->player(screen->_sfxSourceIdentifier), nullptr);

    sfxChoice->setValue(2);  // Cymbal_SFX has no record here
    engine::LogCapture log;
    playSfx->onClick.invoke();
    EXPECT_TRUE(log.contains("AudioSO of id(Cymbal_SFX) not found"));
    // The failed play leaves the empty handle, so the screen's other buttons have no earlier sound
    // to act on.
    EXPECT_TRUE(screen->_sfxSourceIdentifier.isNone());
}

}  // namespace
}  // namespace game
