#pragma once
// What a window run adds to the program: the window with its renderer, the sound device and
// the gamepad. They need SDL, OpenGL, Dear ImGui and the sound libraries, so they live in a
// module of their own (apps/factory_window) that only a window run loads (window_module.h):
// headless runs never map those libraries.

#include "engine/app/frame_loop.h"
#include "engine/audio/audio_output.h"
#include "engine/frame_hooks/render_system.h"
#include "engine/platform_desktop/desktop_haptics.h"
#include "engine/render/renderer.h"
#include "engine/render/window_options.h"

#include <memory>

namespace engine {

// An open window and the renderer that draws into it; closing it closes both.
class WindowOutput {
public:
    virtual ~WindowOutput() = default;
    virtual Renderer& renderer() = 0;
};

class WindowFrontend {
public:
    virtual ~WindowFrontend() = default;

    // Opens the window and its renderer and plugs them into `loop`: drawing in the Render
    // phase with `canvas` on top, events pumped at the end of each frame, the immediate-mode
    // widgets fed with the loop's input. Null, logged, when either cannot start. The output
    // must outlive the loop's runs.
    virtual std::unique_ptr<WindowOutput> openWindow(FrameLoop& loop, const WindowOptions& options,
                                                     CanvasSource canvas) = 0;
    // The sound device, or its silent driver; null, logged, when not even that opens.
    virtual std::unique_ptr<AudioOutput> openAudio() = 0;
    // The first plugged-in gamepad's rumble, empty without one; it works while the frontend lives.
    virtual GamepadRumble openGamepad() = 0;
};

// The module exports one C function of this name and type; each call makes a new frontend.
inline constexpr const char* kWindowFrontendEntry = "factory_window_frontend";
using WindowFrontendEntry = WindowFrontend* (*)();

}  // namespace engine
