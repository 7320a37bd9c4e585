#pragma once
// The first plugged-in gamepad, opened through SDL for its rumble motors.

#include <SDL.h>

#include <memory>

class SdlGamepad {
public:
    // Null when no gamepad is plugged in (or SDL's game controllers cannot start).
    static std::unique_ptr<SdlGamepad> open();
    ~SdlGamepad();
    SdlGamepad(const SdlGamepad&) = delete;
    SdlGamepad& operator=(const SdlGamepad&) = delete;

    // A short rumble; amplitude and frequency in [0, 1]. False when the gamepad refused it.
    bool rumble(float amplitude, float frequency);

private:
    explicit SdlGamepad(SDL_GameController* controller) : _controller(controller) {}
    SDL_GameController* _controller;
};
