#include "engine/audio/audio_clip.h"

#include "engine/assets/assets_root.h"
#include "engine/log/log.h"
#include "engine/log/text_format.h"

#include <SDL.h>

#include <cstring>

namespace engine {

std::shared_ptr<const AudioClip> loadClip(std::string_view path, int rate) {
    auto file = assetFile(path);
    if (!file) {
        log::warning(formatText("Sound \"{0}\" is not a path under the assets folder", path));
        return nullptr;
    }
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file->c_str(), &spec, &data, &length)) {
        log::warning(formatText("Sound \"{0}\" could not be read: {1}", path, SDL_GetError()));
        return nullptr;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 2, rate) < 0) {
        log::warning(
            formatText("Sound \"{0}\" has a format that cannot be converted: {1}", path, SDL_GetError()));
        SDL_FreeWAV(data);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->path = std::string(path);
    clip->rate = rate;
    std::vector<Uint8> buffer(size_t(length) * size_t(std::max(cvt.len_mult, 1)));
    std::memcpy(buffer.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = int(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        log::warning(formatText("Sound \"{0}\" could not be converted: {1}", path, SDL_GetError()));
        return nullptr;
    }
    size_t bytes = cvt.needed ? size_t(cvt.len_cvt) : length;
    clip->samples.resize(bytes / sizeof(float) / 2 * 2);
    std::memcpy(clip->samples.data(), buffer.data(), clip->samples.size() * sizeof(float));
    return clip;
}

}  // namespace engine
