/*
 * Checks that the settings menu's switches act on the music player, the audio manager and the
 * device's haptics, and that they keep their state over a restart. Each test builds the menu on
 * the audio fixture, works it through Toggle, Open or Close, and reads the effect from the objects
 * concerned. The saved settings are what links two runs: a switch is flipped, frames run, restart
 * waits for the file to be stored, and a newly built menu has to apply what it finds. Building
 * again replaces the fixture's handles, so they refer to the current run.
 */
#include "game/settings/on_off_toggle.h"
#include "game/settings/settings_menu.h"
#include "game/settings/settings_save_table.h"

#include "engine/audio/audio_source.h"
#include "engine/ui/canvas_group.h"
#include "game/core/save_table_manager.h"
#include "tests/game/audio/audio_fixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

struct SettingsFixture : AudioFixture {
    engine::Handle<SettingsMenu> menu;
    engine::Handle<OnOffToggle> music, effects, vibration;
    engine::Handle<engine::AudioSource> musicSource;
    engine::Handle<AudioManager> audio;

    // The menu as a scene holds it: built inactive, then activated, so it is created with its
    // switches in place.
    void buildMenu() {
        // The audio manager has to exist before the menu is activated, because the menu applies
        // its settings to it at start.
        audio = makeAudioManager();
        engine::GameObject& root = game->world.createObject("Settings");
        root.setActive(false);
        root.addComponent<engine::CanvasGroup>().setAlpha(0);
        auto& m = root.addComponent<SettingsMenu>();
        auto toggle = [&](const char* name) { return engine::Handle<OnOffToggle>(root.createChild(name).addComponent<OnOffToggle>()); };
        music = toggle("Music");
        effects = toggle("Effects");
        vibration = toggle("Vibration");
        musicSource = root.createChild("MusicPlayer").addComponent<engine::AudioSource>();
        // The references are filled in while the root is inactive; activating it first would
        // create the menu without its switches.
        m._musicToggle = music;
        m._soundEffectsToggle = effects;
        m._vibrationToggle = vibration;
        m._musicSource = musicSource;
        menu = m;
        root.setActive(true);
        game->frames(1);
    }
    void restart() {
        // A new run may read the file straight away, so storing has to be finished first. On
        // failure the assertion leaves this helper, not the test that called it.
        ASSERT_TRUE(SaveTableManager::Ins()->saveFile().waitUntilStored());
        start();
        buildMenu();
    }
};

TEST_F(SettingsFixture, with_nothing_saved_every_switch_is_on_and_applied_at_start) {
    buildMenu();
    EXPECT_TRUE(music->_isOn);
    EXPECT_TRUE(effects->_isOn);
    EXPECT_TRUE(vibration->_isOn);
    EXPECT_TRUE(audio->isMusicActive());
    EXPECT_TRUE(audio->isSfxActive());
    EXPECT_TRUE(engine::Platform::current().haptics().enabled());
    EXPECT_TRUE(musicSource->enabled());
    EXPECT_FALSE(menu->isOpen()) << "the menu starts closed";
    ASSERT_NE(SettingsSaveTable::Ins()->Get(SettingsSaveId::Main), nullptr) << "the default row is stored";
}

TEST_F(SettingsFixture, switching_music_off_disables_the_music_player_at_once_and_on_again) {
    buildMenu();
    // No frame runs between the switch and the checks, so the change has to reach the player and
    // the manager within the call.
    music->Toggle();
    EXPECT_FALSE(music->_isOn);
    EXPECT_FALSE(musicSource->enabled());
    EXPECT_FALSE(audio->isMusicActive());
    music->Toggle();
    EXPECT_TRUE(musicSource->enabled());
    EXPECT_TRUE(audio->isMusicActive());
}

TEST_F(SettingsFixture, each_switch_survives_a_restart) {
    buildMenu();
    music->Toggle();
    vibration->Toggle();
    // The frames let the changed switches get into the save before the restart. Effects is left
    // alone, to show that an untouched switch comes back on.
    game->frames(2);
    EXPECT_FALSE(engine::Platform::current().haptics().enabled());
    // The first run left haptics off, so without this the check after the restart would pass even
    // if nothing had been loaded.
    engine::Platform::current().haptics().setEnabled(true);  // a new run starts from the device's default

    restart();
    EXPECT_FALSE(music->_isOn);
    EXPECT_TRUE(effects->_isOn);
    EXPECT_FALSE(vibration->_isOn);
    EXPECT_FALSE(musicSource->enabled());
    EXPECT_FALSE(audio->isMusicActive());
    EXPECT_TRUE(audio->isSfxActive());
    EXPECT_FALSE(engine::Platform::current().haptics().enabled()) << "the stored setting is applied at start";
    // Beyond the flag, a request made while haptics are off must not reach the recorded list.
    engine::Platform::current().haptics().playEmphasis(1, 1);
    EXPECT_TRUE(haptics->played.empty());
}

TEST_F(SettingsFixture, open_and_close_switch_the_menu_and_its_group) {
    buildMenu();
    engine::CanvasGroup* group = menu->getComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // Opening and closing are complete when the call returns: alpha goes straight from 0 to 1 and
    // back, with no frame in between.
    menu->Open();
    EXPECT_TRUE(menu->isOpen());
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);
    menu->Close();
    EXPECT_FALSE(menu->isOpen());
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_FLOAT_EQ(group->alpha(), 0.f);
}

}  // namespace
}  // namespace game
