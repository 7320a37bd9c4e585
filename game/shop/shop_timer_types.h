#pragma once

namespace game {

// The offer timer's component name and fields for scene files.
void registerShopTimerTypes();

}  // namespace game
