#pragma once
// The audio test screen's driver: two drop-downs list the AudioId names; its buttons play the
// chosen music or sound effect (one handle kept for each), stop either, set either's volume
// from its slider, set either's looping from its switch, and stop every sound. Both groups
// of the pool are switched on at the first frame, so what is played is heard.

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "game/audio/audio_ids.h"
#include "game/audio/audio_manager.h"
#include "game/settings/on_off_toggle.h"

namespace game {

class TestAudioManager : public engine::Component {
public:
    engine::Handle<engine::Dropdown> _musicDropdown, _sfxDropdown;
    engine::Handle<engine::Button> _playMusicButton, _playSfxButton;
    engine::Handle<engine::Button> _stopMusicButton, _stopSfxButton, _stopAllButton;
    engine::Handle<engine::Slider> _musicVolume, _sfxVolume;
    engine::Handle<engine::Button> _setMusicVolumeButton, _setSfxVolumeButton;
    engine::Handle<OnOffToggle> _musicLoop, _sfxLoop;

    PlayHandle _musicSourceIdentifier;
    PlayHandle _sfxSourceIdentifier;

    // The AudioId a drop-down's option stands for (the options follow the enum's table).
    static AudioId OptionId(int option);

    void PlayMusic();
    void PlaySfx();
    void StopMusic();
    void StopSfx();
    void SetMusicVolume();
    void SetSfxVolume();
    void SetMusicLoop(bool loop);
    void SetSfxLoop(bool loop);
    void StopAll();

    void onCreate() override;
    // The test screen has no settings menu to switch the groups on: both are on from here.
    void onFirstFrame() override;

private:
    void play(const engine::Handle<engine::Dropdown>& choice, PlayHandle& handle);
};

}  // namespace game
