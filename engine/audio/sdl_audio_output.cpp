#include "engine/audio/sdl_audio_output.h"

#include "engine/log/log.h"
#include "engine/log/text_format.h"

namespace engine {
namespace {
constexpr int kRate = 48000;

// SDL converts to the device's own format, so the mixer always runs at kRate in stereo float.
SDL_AudioDeviceID openDevice(void* user, SDL_AudioCallback callback) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    SDL_AudioSpec want{}, got{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = callback;
    want.userdata = user;
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (!device) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return device;
}
}  // namespace

void SdlAudioOutput::fill(void* self, Uint8* stream, int bytes) {
    static_cast<SdlAudioOutput*>(self)->mix(reinterpret_cast<float*>(stream),
                                            size_t(bytes) / (2 * sizeof(float)));
}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open() {
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput(0, kRate));
    output->_device = openDevice(output.get(), &fill);
    if (!output->_device) {
        log::warning(formatText("No sound device ({0}); sounds play on the silent driver", SDL_GetError()));
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        output->_device = openDevice(output.get(), &fill);
    }
    if (!output->_device) {
        log::error(formatText("Could not open the silent sound driver either: {0}", SDL_GetError()));
        return nullptr;
    }
    log::info(formatText("Sound plays on the \"{0}\" audio driver", SDL_GetCurrentAudioDriver()));
    // Devices open paused; the callback may run from here on.
    SDL_PauseAudioDevice(output->_device, 0);
    return output;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (!_device) return;
    // Closing waits for a running callback, so mixing stops before the voices go.
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace engine
