/*
 * Opens the first game controller that SDL can open and drives its rumble motors, holding SDL's
 * controller subsystem for as long as the object lives.
 */
#include "sdl_gamepad.h"

#include "engine/log/log.h"

std::unique_ptr<SdlGamepad> SdlGamepad::open() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* controller = SDL_GameControllerOpen(i)) {
            engine::log::info(std::string("Haptics through the gamepad ") + SDL_GameControllerName(controller));
            return std::unique_ptr<SdlGamepad>(new SdlGamepad(controller));
        }
    }
    // Undoes the start above when nothing opened; otherwise the destructor does it, after closing
    // the controller.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    return nullptr;
}

SdlGamepad::~SdlGamepad() {
    SDL_GameControllerClose(_controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Amplitude 0.5 with frequency 0.5 gives motor values 32767 and 16383; values above 1 would not
// fit 16 bits.
bool SdlGamepad::rumble(float amplitude, float frequency) {
    // The low-frequency motor carries the strength, the high-frequency one the sharpness.
    return SDL_GameControllerRumble(_controller, Uint16(amplitude * 0xFFFF), Uint16(amplitude * frequency * 0xFFFF),
                                    60) == 0;
}
