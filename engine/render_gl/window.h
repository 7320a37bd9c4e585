#pragma once
// The game's SDL2 window with an OpenGL 3.3 core context. With SDL_VIDEODRIVER=offscreen the
// same code renders through EGL without an X server.
//
//   auto window = Window::open({.title = "Candy Factory"});   // null, logged, when it cannot
//   each frame: draw, window->swapBuffers(), window->pumpEvents(input, &app);
//
// Opening and resizing set Screen's size to the drawable size in pixels.

#include "engine/app/application.h"
#include "engine/input/input.h"
#include "engine/render_gl/window_input.h"
#include "engine/render/window_options.h"

#include <SDL.h>

#include <memory>

namespace engine {

class Window {
public:
    static std::unique_ptr<Window> open(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Hands every waiting window event to `input` and `app` (which may be null).
    void pumpEvents(Input& input, Application* app);
    void swapBuffers();
    // Makes this window's GL context current (it is after open).
    void makeCurrent();

    int drawableWidth() const { return _drawableWidth; }
    int drawableHeight() const { return _drawableHeight; }
    SDL_Window* native() const { return _window; }

private:
    Window(SDL_Window* window, SDL_GLContext context);
    void readSizes();

    SDL_Window* _window;
    SDL_GLContext _context;
    WindowInput _input;
    int _drawableWidth = 0;
    int _drawableHeight = 0;
};

}  // namespace engine
