#pragma once

namespace game {

// The rewarded offers' component names and fields for scene files.
void registerRewardedTypes();

}  // namespace game
