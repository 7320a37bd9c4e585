/*
 * Drops an emphasis while the switch is off, else clamps both values and hands them to the
 * subclass's emphasis().
 */
#include "engine/platform/haptics.h"

#include <algorithm>

namespace engine {

void Haptics::playEmphasis(float amplitude, float frequency) {
    if (!_enabled) return;
    emphasis(std::clamp(amplitude, 0.f, 1.f), std::clamp(frequency, 0.f, 1.f));
}

}  // namespace engine
