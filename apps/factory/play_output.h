#pragma once
// What a session shows and plays through: with a window frontend (a window run), its window
// with the OpenGL renderer and its sound device; headless (or when no window can be opened)
// the null renderer and silent audio. Also the physics step, which needs the UI's pointer query.

#include "game_session.h"

#include "engine/audio/audio_output.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "engine/window_module/window_frontend.h"

#include <filesystem>
#include <memory>

class PlayOutput {
public:
    // `window`: null for a headless run. The size is the window's in screen pixels; headless
    // runs lay the interface out for it too.
    PlayOutput(GameSession& session, engine::WindowFrontend* window, int width, int height);
    ~PlayOutput();

    bool hasWindow() const { return bool(_window); }
    engine::Renderer& renderer() { return _window ? _window->renderer() : *_nullRenderer; }
    // Writes the next finished frame to `file` (a window is needed; headless logs and skips).
    void requestScreenshot(const std::filesystem::path& file) { renderer().requestScreenshot(file); }

private:
    std::unique_ptr<engine::WindowOutput> _window;
    std::unique_ptr<engine::Renderer> _nullRenderer;
    std::unique_ptr<engine::AudioOutput> _audio;
    std::unique_ptr<engine::PhysicsWorld> _physics;
};
