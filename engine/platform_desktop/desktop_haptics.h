#pragma once
// Haptics on the desktop: a rumble of the window's gamepad when one is plugged in, else a log
// line "Haptic emphasis: amplitude A, frequency F", so a player or a test sees each vibration.

#include "engine/platform/haptics.h"

#include <functional>

namespace engine {

// Rumbles a gamepad with an amplitude and a frequency in [0, 1]; false when it could not.
using GamepadRumble = std::function<bool(float amplitude, float frequency)>;

class DesktopHaptics final : public Haptics {
public:
    // Without a rumble (headless runs, no gamepad) every vibration is a log line.
    explicit DesktopHaptics(GamepadRumble rumble = {}) : _rumble(std::move(rumble)) {}

protected:
    void emphasis(float amplitude, float frequency) override;

private:
    GamepadRumble _rumble;
};

}  // namespace engine
