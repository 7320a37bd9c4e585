/*
 * Registers the fields that a scene can fill for TestAudioManager: dropdowns, buttons, volume
 * controls and loop toggles, in music and sound effect pairs apart from the stop-all button. The
 * play handles are left out, as they are made anew by each play.
 */
#include "game/audio_test/audio_test_types.h"

#include "engine/component_registry/component_registry.h"
#include "game/audio_test/test_audio_manager.h"

namespace game {

void registerAudioTestTypes() {
    using T = TestAudioManager;
    engine::registerComponent<T>("TestAudioManager")
        .field("_musicDropdown", &T::_musicDropdown)
        .field("_sfxDropdown", &T::_sfxDropdown)
        .field("_playMusicButton", &T::_playMusicButton)
        .field("_playSfxButton", &T::_playSfxButton)
        .field("_stopMusicButton", &T::_stopMusicButton)
        .field("_stopSfxButton", &T::_stopSfxButton)
        .field("_stopAllButton", &T::_stopAllButton)
        .field("_musicVolume", &T::_musicVolume)
        .field("_sfxVolume", &T::_sfxVolume)
        .field("_setMusicVolumeButton", &T::_setMusicVolumeButton)
        .field("_setSfxVolumeButton", &T::_setSfxVolumeButton)
        .field("_musicLoop", &T::_musicLoop)
        .field("_sfxLoop", &T::_sfxLoop);
}

}  // namespace game
