// The window module's frontend: the SDL window with the OpenGL renderer, SDL sound and the
// gamepad, handed to the program through the one exported entry point.
#include "sdl_gamepad.h"

#include "engine/audio_sdl/sdl_audio_output.h"
#include "engine/render_gl/gl_renderer.h"
#include "engine/render_gl/window.h"
#include "engine/render_gl/window_systems.h"
#include "engine/window_module/window_frontend.h"

namespace {

// Keeps the window and its renderer alive together for the program, which sees only the renderer.
class SdlWindowOutput final : public engine::WindowOutput {
public:
    SdlWindowOutput(std::unique_ptr<engine::Window> window, std::unique_ptr<engine::GlRenderer> renderer)
        : _window(std::move(window)), _renderer(std::move(renderer)) {}
    engine::Renderer& renderer() override { return *_renderer; }

private:
    std::unique_ptr<engine::Window> _window;  // outlives its renderer
    std::unique_ptr<engine::GlRenderer> _renderer;
};

class SdlWindowFrontend final : public engine::WindowFrontend {
public:
    // Null when the window or the renderer cannot be made; the loop is touched only after both
    // exist.
    std::unique_ptr<engine::WindowOutput> openWindow(engine::FrameLoop& loop, const engine::WindowOptions& options,
                                                     engine::CanvasSource canvas) override {
        auto window = engine::Window::open(options);
        if (!window) return nullptr;
        auto renderer = engine::GlRenderer::create(*window);
        if (!renderer) return nullptr;
        // The systems get references to the objects themselves. Moving the unique_ptrs into the
        // output below leaves those objects where they are, so the references stay valid while the
        // output lives.
        engine::addWindowSystems(loop, *window, *renderer, std::move(canvas));
        renderer->setGuiInput(&loop.input());
        return std::make_unique<SdlWindowOutput>(std::move(window), std::move(renderer));
    }

    std::unique_ptr<engine::AudioOutput> openAudio() override { return engine::SdlAudioOutput::open(); }

    engine::GamepadRumble openGamepad() override {
        // Opened on first request and then reused; a failed attempt is tried again on the next
        // call.
        if (!_gamepad) _gamepad = SdlGamepad::open();
        if (!_gamepad) return {};
        // The function holds a bare pointer, so it must not be called once this frontend is gone.
        return [gamepad = _gamepad.get()](float amplitude, float frequency) {
            return gamepad->rumble(amplitude, frequency);
        };
    }

private:
    std::unique_ptr<SdlGamepad> _gamepad;
};

}  // namespace

// C linkage keeps the symbol's name plain for lookup in the loaded module. The caller takes over
// the new object.
extern "C" __attribute__((visibility("default"))) engine::WindowFrontend* factory_window_frontend() {
    return new SdlWindowFrontend;
}
