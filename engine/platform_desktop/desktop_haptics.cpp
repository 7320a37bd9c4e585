/*
 * Tries the gamepad first and falls back to a log line when no rumble is set or it returns false.
 */
#include "engine/platform_desktop/desktop_haptics.h"

#include "engine/log/log.h"

#include <cstdio>

namespace engine {

void DesktopHaptics::emphasis(float amplitude, float frequency) {
    if (_rumble && _rumble(amplitude, frequency)) return;
    char line[96];
    std::snprintf(line, sizeof line, "Haptic emphasis: amplitude %.2f, frequency %.2f", amplitude, frequency);
    log::info(line);
}

}  // namespace engine
