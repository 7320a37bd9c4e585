#pragma once
// Haptics on the desktop: a rumble of the first gamepad when one is plugged in (through SDL),
// else a log line "Haptic emphasis: amplitude A, frequency F", so a player or a test sees
// each vibration.

#include "engine/platform/haptics.h"

#include <memory>

namespace engine {

class DesktopHaptics final : public Haptics {
public:
    // `useGamepad`: look for a gamepad (window runs); headless runs only log.
    explicit DesktopHaptics(bool useGamepad);
    ~DesktopHaptics() override;

protected:
    void emphasis(float amplitude, float frequency) override;

private:
    struct Gamepad;
    std::unique_ptr<Gamepad> _gamepad;
};

}  // namespace engine
