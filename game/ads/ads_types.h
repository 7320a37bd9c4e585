#pragma once

namespace game {

// The ad manager's component name for scene files.
void registerAdsTypes();

}  // namespace game
