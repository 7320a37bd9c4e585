#pragma once
// What a session shows and plays through: a window with the OpenGL renderer and SDL audio, or
// the null renderer and silent audio when headless (or when no window can be opened). Also
// the physics step, which needs the UI's pointer query.

#include "game_session.h"

#include "engine/audio/audio_output.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"

#include <filesystem>
#include <memory>

namespace engine {
class Window;
}

class PlayOutput {
public:
    enum class Mode { Window, Headless };
    // The window's size in screen pixels; headless runs lay the interface out for it too.
    PlayOutput(GameSession& session, Mode mode, int width, int height);
    ~PlayOutput();

    bool hasWindow() const { return bool(_window); }
    engine::Renderer& renderer() { return *_renderer; }
    // Writes the next finished frame to `file` (a window is needed; headless logs and skips).
    void requestScreenshot(const std::filesystem::path& file) { _renderer->requestScreenshot(file); }

private:
    std::unique_ptr<engine::Window> _window;
    std::unique_ptr<engine::Renderer> _renderer;
    std::unique_ptr<engine::AudioOutput> _audio;
    std::unique_ptr<engine::PhysicsWorld> _physics;
};
