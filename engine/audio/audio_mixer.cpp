/*
 * Sums voices into a stereo buffer or only moves them on in time, with both paths sharing step so
 * that looping and finishing follow one rule.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Moves a voice on; returns false when it ran out.
bool step(Voice& v, double frames, double length) {
    v.position += frames * std::max(v.pitch, 0.f);
    if (v.position < length) return true;
    if (v.loop && length > 0) {
        // Keeps the overshoot: position 10.5 in a clip of 10 frames goes on at 0.5, even when one
        // large step spans several loops.
        v.position = std::fmod(v.position, length);
        return true;
    }
    v.finished = true;
    return false;
}
}  // namespace

void mixVoices(std::vector<Voice>& voices, float* out, size_t frames, float master) {
    std::fill(out, out + frames * 2, 0.f);
    for (Voice& v : voices) {
        if (v.finished || !v.clip) continue;
        const std::vector<float>& s = v.clip->samples;
        const double length = double(v.clip->frames());
        if (length == 0) {
            v.finished = true;
            continue;
        }
        const float gain = v.volume * master;
        for (size_t f = 0; f < frames; ++f) {
            // Linear interpolation between neighbouring frames; a looping voice wraps round.
            size_t i = size_t(v.position);
            // On the last frame a looping voice blends towards frame 0, while others hold that
            // frame. At position 2.25 in a longer clip, i is 2, j is 3 and t is 0.25.
            size_t j = i + 1 < size_t(length) ? i + 1 : (v.loop ? 0 : i);
            float t = float(v.position - double(i));
            out[f * 2] += gain * (s[i * 2] + (s[j * 2] - s[i * 2]) * t);
            out[f * 2 + 1] += gain * (s[i * 2 + 1] + (s[j * 2 + 1] - s[i * 2 + 1]) * t);
            // Leaving here keeps i inside the samples, since a voice that ran out stands at or
            // past length.
            if (!step(v, 1, length)) break;
        }
    }
    for (size_t k = 0; k < frames * 2; ++k) out[k] = std::clamp(out[k], -1.f, 1.f);
}

void advanceVoices(std::vector<Voice>& voices, double frames) {
    for (Voice& v : voices)
        if (!v.finished && v.clip) step(v, frames, double(v.clip->frames()));
}

}  // namespace engine
