#pragma once
// The settings menu: three switches (music, sound effects, vibration) kept in the settings
// save table and applied as they change. On creation the stored settings (all on without a
// saved row) are set on the switches, which applies them at start. Open and Close fade the
// menu's canvas group in 0.2 s; the menu starts closed.
//
// Music enables or disables the music player and switches the audio pool's music group; sound
// effects switch the pool's effects group, which the room sounds follow; vibration switches the
// platform's haptics.

#include "engine/audio/audio_source.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "game/settings/on_off_toggle.h"
#include "game/settings/settings_save_table.h"

namespace game {

class SettingsMenu : public engine::Component {
public:
    // The stored instance, else the first one in the loaded scenes; null when there is none.
    static SettingsMenu* Ins();

    engine::Handle<engine::Button> _closeButton;
    engine::Handle<OnOffToggle> _vibrationToggle;
    engine::Handle<OnOffToggle> _soundEffectsToggle;
    engine::Handle<OnOffToggle> _musicToggle;
    engine::Handle<engine::AudioSource> _musicSource;
    SettingsSaveRow* settingsSaveData = nullptr;

    void Open();
    void Close();
    bool isOpen() const { return _isOpen; }

    void onCreate() override;

private:
    void OnVibrationToggle(bool on);
    void OnMusicToggle(bool on);
    void OnSoundEffectsToggle(bool on);
    void fade(bool open);

    engine::Handle<engine::CanvasGroup> _canvasGroup;
    bool _isOpen = false;
};

// Opens the settings menu when its button is clicked.
class SettingsOpenButton : public engine::Component {
public:
    void onCreate() override;

private:
    void OpenMenu();
};

}  // namespace game
