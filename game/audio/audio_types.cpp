/*
 * Names the audio and haptics records, struct and components for the data layer, each field as a
 * text paired with a member pointer. The text is a separate string, so renaming a member does not
 * rename it in authored data.
 */
#include "game/audio/audio_types.h"

#include "engine/assets/enum_names.h"
#include "engine/assets/field_list.h"
#include "engine/assets/record_types.h"
#include "engine/component_registry/component_registry.h"
#include "game/audio/audio_manager.h"
#include "game/audio/audio_so.h"
#include "game/audio/buttons_haptic_manager.h"
#include "game/audio/vibration_manager.h"
#include "game/audio/vibration_so.h"

namespace game {

void registerSoundAndHapticsTypes() {
    engine::registerRecord<AudioSO>("AudioSO")
        .field("id", &AudioSO::id)
        .field("isSFX", &AudioSO::isSFX)
        .field("clip", &AudioSO::clip);
    // A plain struct, not a record of its own: entries of it sit inside VibrationSO's
    // vibrationsData, registered next.
    engine::registerStruct<VibrationData>("VibrationData")
        .field("id", &VibrationData::id)
        .field("amplitude", &VibrationData::amplitude)
        .field("frequency", &VibrationData::frequency);
    engine::registerRecord<VibrationSO>("VibrationSO").field("vibrationsData", &VibrationSO::vibrationsData);
    // Only the template player is authored; the pool, the handles and the group switches are
    // run-time state.
    engine::registerComponent<AudioManager>("AudioManager").field("_audioSource_PRF", &AudioManager::_audioSource_PRF);
    engine::registerComponent<VibrationManager>("VibrationManager")
        .field("androidVibration", &VibrationManager::androidVibration)
        .field("iosVibration", &VibrationManager::iosVibration);
    engine::registerComponent<ButtonsHapticManagerr>("ButtonsHapticManagerr")
        .field("buttons", &ButtonsHapticManagerr::buttons);
}

}  // namespace game
