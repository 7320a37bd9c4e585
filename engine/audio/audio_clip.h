#pragma once
// A sound held in memory as interleaved stereo float samples at one output rate, loaded
// from a WAV file (see wav_file.h for the formats) under the assets folder.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AudioClip {
    std::string path;
    int rate = 48000;
    std::vector<float> samples;  // left, right, left, right...

    size_t frames() const { return samples.size() / 2; }
    double seconds() const { return rate > 0 ? double(frames()) / rate : 0; }
};

// Loads `path` (relative to the assets folder) converted to `rate`; logs and returns null
// when the file is missing or not a WAV it reads.
std::shared_ptr<const AudioClip> loadClip(std::string_view path, int rate);

}  // namespace engine
