#pragma once

namespace game {

// Registers the audio test screen's driver for scene files.
void registerAudioTestTypes();

}  // namespace game
