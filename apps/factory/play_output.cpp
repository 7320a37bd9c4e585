#include "play_output.h"

#include "engine/frame_hooks/audio_system.h"
#include "engine/audio/sdl_audio_output.h"
#include "engine/log/log.h"
#include "engine/frame_hooks/physics_frame_hook.h"
#include "engine/render_gl/gl_renderer.h"
#include "engine/render_gl/window.h"
#include "engine/render_gl/window_systems.h"
#include "engine/frame_hooks/render_system.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"

PlayOutput::PlayOutput(GameSession& session, Mode mode, int width, int height) {
    engine::Screen::setSize(width, height);
    auto canvas = [](engine::DrawList2D& list) { engine::Canvas::drawAll(list); };
    if (mode == Mode::Window) {
        _window = engine::Window::open({.title = "Candy Factory", .width = width, .height = height});
        if (_window) {
            if (auto gl = engine::GlRenderer::create(*_window)) {
                engine::addWindowSystems(session.loop, *_window, *gl, canvas);
                gl->setGuiInput(&session.loop.input());
                _renderer = std::move(gl);
            } else {
                _window.reset();
            }
        }
        if (!_window) engine::log::warning("No window could be opened; the game runs headless");
        if (_window) _audio = engine::SdlAudioOutput::open();
    }
    // Headless, nothing is drawn: the frame loop skips the render phase's work entirely.
    if (!_renderer) _renderer = std::make_unique<engine::NullRenderer>();
    if (!_audio) _audio = std::make_unique<engine::NullAudioOutput>();
    engine::addAudioSystem(session.loop, *_audio);

    _physics = std::make_unique<engine::PhysicsWorld>(session.world);
    engine::installPhysics(session.loop, *_physics,
                           [&session] { return session.uiEvents.isPointerOverUI(); });
}

PlayOutput::~PlayOutput() {
    engine::AudioOutput::install(nullptr);
}
