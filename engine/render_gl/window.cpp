/*
 * Opens an SDL window with an OpenGL context, keeps its sizes current and feeds SDL events to the
 * engine. The steps that can fail run in open before a Window object exists, and each failure
 * undoes the earlier steps, so a constructed Window owns both handles and one start of the video
 * system. Sizes flow from readSizes to the event translator and to Screen, first in the
 * constructor and again whenever a handled event reports a resize.
 */
#include "engine/render_gl/window.h"

#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/render/screen.h"

namespace engine {

std::unique_ptr<Window> Window::open(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::error(formatText("Could not start the video system: {0}", SDL_GetError()));
        return nullptr;
    }
    // SDL reads these attributes while it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    // A zero or negative width or height becomes 1.
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!window) {
        log::error(formatText("Could not open the window: {0}", SDL_GetError()));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        log::error(formatText("Could not create an OpenGL 3.3 context: {0}", SDL_GetError()));
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    // Adaptive sync where supported, else plain vsync; offscreen targets accept neither.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    std::unique_ptr<Window> result(new Window(window, context));
    log::info(formatText("Window {0}x{1} opened on the \"{2}\" video driver", result->_drawableWidth,
                         result->_drawableHeight, SDL_GetCurrentVideoDriver()));
    return result;
}

Window::Window(SDL_Window* window, SDL_GLContext context) : _window(window), _context(context) {
    readSizes();
}

// The context goes before the window it was made for, and the video system last, matching the one
// start in open.
Window::~Window() {
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::readSizes() {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    SDL_GL_GetDrawableSize(_window, &_drawableWidth, &_drawableHeight);
    // Without a usable drawable size, one window unit counts as one pixel.
    if (_drawableWidth <= 0 || _drawableHeight <= 0) _drawableWidth = w, _drawableHeight = h;
    _input.setSizes(Vec2(w, h), Vec2(_drawableWidth, _drawableHeight));
    Screen::setSize(_drawableWidth, _drawableHeight);
}

void Window::pumpEvents(Input& input, Application* app) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Only window events are filtered by window; mouse, key and quit events pass whatever
        // window they name.
        if (event.type == SDL_WINDOWEVENT && event.window.windowID != SDL_GetWindowID(_window)) continue;
        // Sizes are read again before the next event is polled, so later mouse positions in the
        // same batch use the new scale.
        if (_input.handle(event, input, app)) readSizes();
    }
}

void Window::swapBuffers() {
    SDL_GL_SwapWindow(_window);
}

void Window::makeCurrent() {
    SDL_GL_MakeCurrent(_window, _context);
}

}  // namespace engine
