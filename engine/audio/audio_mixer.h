#pragma once
// Sounds being played and how they add up into an output buffer. Kept free of devices so the
// null output advances the same voices by time and tests can check the sums.

#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <memory>

namespace engine {

using SoundId = uint64_t;  // 0 stands for no sound

struct Voice {
    SoundId id = 0;
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // in frames of the clip; fractional when the pitch is not 1
    float volume = 1;
    float pitch = 1;  // playback speed
    bool loop = false;
    bool finished = false;
};

// Adds every unfinished voice into `out` (interleaved stereo, `frames` long, overwritten),
// scaled by `master`, and clamps the sum to [-1, 1]. A voice that runs out is finished
// unless it loops.
void mixVoices(std::vector<Voice>& voices, float* out, size_t frames, float master);
// Moves every voice on by `frames` output frames without producing sound.
void advanceVoices(std::vector<Voice>& voices, double frames);

}  // namespace engine
