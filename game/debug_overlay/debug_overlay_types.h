#pragma once

namespace game {

// Registers the testers' overlay components for scene files.
void registerDebugOverlayTypes();

}  // namespace game
