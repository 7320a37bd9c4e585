#pragma once
// Sounds mixed on an SDL audio device. Without a usable sound card SDL's silent "dummy"
// driver takes over, which still runs the mixer in real time, so sounds end on time.
// SDL_AUDIODRIVER picks the driver as usual ("disk" writes the mix to SDL_DISKAUDIOFILE).

#include "engine/audio/audio_output.h"

#include <SDL.h>

#include <memory>

namespace engine {

class SdlAudioOutput final : public AudioOutput {
public:
    // Null, logged, when not even the silent driver opens.
    static std::unique_ptr<SdlAudioOutput> open();
    ~SdlAudioOutput() override;

    // The driver in use ("alsa", "pulseaudio", "dummy", "disk"...).
    const char* driver() const { return SDL_GetCurrentAudioDriver(); }

private:
    SdlAudioOutput(SDL_AudioDeviceID device, int rate) : AudioOutput(rate), _device(device) {}
    static void fill(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID _device;
};

}  // namespace engine
