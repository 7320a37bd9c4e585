#pragma once
// The scene's vibration player: plays patterns by VibrationId from its record. Both records
// are kept for the two phone families; playback uses `iosVibration` everywhere, the
// other is authored for when the two differ.

#include "engine/assets/record_ref.h"
#include "engine/object/component.h"
#include "game/audio/vibration_so.h"

namespace game {

class VibrationManager : public engine::Component {
public:
    // The stored instance, else any one in the loaded scenes; null when there is none.
    static VibrationManager* Ins();

    engine::RecordRef<VibrationSO> androidVibration;
    engine::RecordRef<VibrationSO> iosVibration;

    void PlayVibration(VibrationId vibrationId);
};

}  // namespace game
