#pragma once
// Binds the AudioSource to the data layer:
//   {"$type": "AudioSource", "clip": "sounds/coin.wav", "loop": false, "playOnEnable": false}
// Call once at start-up, before the first scene or template is read.

namespace engine {

void registerAudioTypes();

}  // namespace engine
