#pragma once
// Reads a RIFF WAVE file into interleaved stereo float samples at a given rate: integer PCM of
// 8, 16, 24 or 32 bits and float PCM of 32 or 64 bits (also inside the extensible header), any
// number of channels (mono plays on both sides; beyond two only the first two are kept),
// resampled linearly.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct WavSamples {
    std::vector<float> stereo;  // left, right, left, right...
    std::string error;          // why the bytes are not a WAV this reads; empty when read
};

WavSamples decodeWav(std::string_view bytes, int rate);

}  // namespace engine
