#pragma once
// Asset record of the vibration patterns ("Tandemo/Vibration"): one emphasis (amplitude and
// frequency) per VibrationId, played through the platform's haptics.

#include "game/audio/audio_ids.h"

#include <optional>
#include <string_view>
#include <vector>

namespace game {

struct VibrationData {
    VibrationId id = VibrationId::UI;
    float amplitude = 0.5f;
    float frequency = 0.5f;
};

class VibrationSO {
public:
    static constexpr std::string_view TypeName = "VibrationSO";
    static constexpr std::string_view Folder = "Tandemo/Vibration";

    std::vector<VibrationData> vibrationsData;

    // Plays the first entry of `id` and returns it; none (and nothing played) when no entry has it.
    std::optional<VibrationData> PlayVibration(VibrationId id) const;
};

}  // namespace game
