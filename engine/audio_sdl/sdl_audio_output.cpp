#include "engine/audio_sdl/sdl_audio_output.h"

#include "engine/log/log.h"
#include "engine/log/text_format.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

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

// ALSA without a sound card writes a page of errors to the terminal while it is probed.
bool alsaHasCard() {
    std::ifstream cards("/proc/asound/cards");
    std::string line;
    while (std::getline(cards, line))
        if (line.find("no soundcards") == std::string::npos && line.find_first_not_of(' ') != std::string::npos)
            return true;
    return false;
}

// The drivers worth trying, in SDL's order: never the silent ones (the fallback), never one
// that only probes noisily (JACK without a server; ALSA, and sndio on top of it, without a
// card). A driver named in
// SDL_AUDIODRIVER is the user's choice and tried alone.
std::vector<std::string> quietDrivers() {
    if (const char* chosen = std::getenv("SDL_AUDIODRIVER"); chosen && *chosen) return {chosen};
    std::vector<std::string> drivers;
    const bool alsa = alsaHasCard();
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        std::string name = SDL_GetAudioDriver(i);
        if (name == "dummy" || name == "disk" || name == "jack" || ((name == "alsa" || name == "sndio") && !alsa))
            continue;
        drivers.push_back(name);
    }
    return drivers;
}
}  // namespace

void SdlAudioOutput::fill(void* self, Uint8* stream, int bytes) {
    static_cast<SdlAudioOutput*>(self)->mix(reinterpret_cast<float*>(stream),
                                            size_t(bytes) / (2 * sizeof(float)));
}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open() {
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput(0, kRate));
    std::string why = "no sound driver finds a device";
    for (const std::string& driver : quietDrivers()) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
        output->_device = openDevice(output.get(), &fill);
        if (output->_device) break;
        why = SDL_GetError();
    }
    if (!output->_device) {
        log::warning(formatText("No sound device ({0}); sounds play on the silent driver", why));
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
