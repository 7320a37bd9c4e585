#pragma once
// Binds the audio and vibration records, their id names and the audio and haptics components
// to the data layer. Call once at start-up, before the first load.

namespace game {

void registerSoundAndHapticsTypes();

}  // namespace game
