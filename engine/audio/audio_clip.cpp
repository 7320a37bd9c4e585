/*
 * Turns an asset path into a clip in three steps, each of which can end the load with a warning
 * and null: resolving the path, reading the whole file into memory, and decoding it at the
 * requested rate.
 */
#include "engine/audio/audio_clip.h"

#include "engine/assets/assets_root.h"
#include "engine/audio/wav_file.h"
#include "engine/log/log.h"
#include "engine/log/text_format.h"

#include <fstream>
#include <iterator>

namespace engine {

std::shared_ptr<const AudioClip> loadClip(std::string_view path, int rate) {
    auto file = assetFile(path);
    if (!file) {
        log::warning(formatText("Sound \"{0}\" is not a path under the assets folder", path));
        return nullptr;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        log::warning(formatText("Sound \"{0}\" could not be read: the file cannot be opened", path));
        return nullptr;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WavSamples wav = decodeWav(bytes, rate);
    if (!wav.error.empty()) {
        log::warning(formatText("Sound \"{0}\" could not be read: {1}", path, wav.error));
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->path = std::string(path);
    // The same rate was given to decodeWav, so dividing the frame count by it gives the clip's
    // length in seconds.
    clip->rate = rate;
    clip->samples = std::move(wav.stereo);
    return clip;
}

}  // namespace engine
