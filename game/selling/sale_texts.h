#pragma once
// The look of the texts that show a sale's earnings.

#include "engine/math/math.h"

namespace game {

inline const engine::Color kGainGreen{0, 1, 0, 1};

}  // namespace game
