/*
 * Searches the entries in order and plays the first match, so a second entry with the same id is
 * never reached.
 */
#include "game/audio/vibration_so.h"

#include "engine/platform/platform.h"

namespace game {

std::optional<VibrationData> VibrationSO::PlayVibration(VibrationId id) const {
    for (const VibrationData& data : vibrationsData) {
        if (data.id != id) continue;
        engine::Platform::current().haptics().playEmphasis(data.amplitude, data.frequency);
        return data;
    }
    return std::nullopt;
}

}  // namespace game
