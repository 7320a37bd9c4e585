/*
 * Chooses a session's renderer and sound output, falling back to null ones, then hooks audio and
 * physics into its frame loop. The hooks are given references to the session and to objects owned
 * here.
 */
#include "play_output.h"

#include "engine/frame_hooks/audio_system.h"
#include "engine/frame_hooks/physics_frame_hook.h"
#include "engine/frame_hooks/render_system.h"
#include "engine/log/log.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"

PlayOutput::PlayOutput(GameSession& session, engine::WindowFrontend* window, int width, int height) {
    engine::Screen::setSize(width, height);
    if (window) {
        _window = window->openWindow(session.loop, {.title = "Candy Factory", .width = width, .height = height},
                                     [](engine::DrawList2D& list) { engine::Canvas::drawAll(list); });
        if (_window)
            _audio = window->openAudio();
        else
            engine::log::warning("No window could be opened; the game runs headless");
    }
    // Headless, nothing is drawn: the frame loop skips the render phase's work entirely.
    if (!_window) _nullRenderer = std::make_unique<engine::NullRenderer>();
    // Covers a headless run as well as a window whose sound device did not open.
    if (!_audio) _audio = std::make_unique<engine::NullAudioOutput>();
    engine::addAudioSystem(session.loop, *_audio);

    _physics = std::make_unique<engine::PhysicsWorld>(session.world);
    engine::installPhysics(session.loop, *_physics,
                           [&session] { return session.uiEvents.isPointerOverUI(); });
}

PlayOutput::~PlayOutput() {
    // The destructor body runs before members are destroyed, so the installed output is cleared
    // while _audio still exists.
    engine::AudioOutput::install(nullptr);
}
