#include "engine/platform_desktop/desktop_haptics.h"

#include "engine/log/log.h"

#include <SDL.h>

#include <cstdio>

namespace engine {

struct DesktopHaptics::Gamepad {
    SDL_GameController* controller = nullptr;
};

DesktopHaptics::DesktopHaptics(bool useGamepad) {
    if (!useGamepad || SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* controller = SDL_GameControllerOpen(i)) {
            _gamepad = std::make_unique<Gamepad>(Gamepad{controller});
            log::info(std::string("Haptics through the gamepad ") + SDL_GameControllerName(controller));
            return;
        }
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

DesktopHaptics::~DesktopHaptics() {
    if (!_gamepad) return;
    SDL_GameControllerClose(_gamepad->controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void DesktopHaptics::emphasis(float amplitude, float frequency) {
    // The low-frequency motor carries the strength, the high-frequency one the sharpness.
    if (_gamepad && SDL_GameControllerRumble(_gamepad->controller, Uint16(amplitude * 0xFFFF),
                                             Uint16(amplitude * frequency * 0xFFFF), 60) == 0)
        return;
    char line[96];
    std::snprintf(line, sizeof line, "Haptic emphasis: amplitude %.2f, frequency %.2f", amplitude, frequency);
    log::info(line);
}

}  // namespace engine
