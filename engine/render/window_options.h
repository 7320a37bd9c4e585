#pragma once
// What a window is opened with (engine/render_gl/window.h opens it).

#include <string>

namespace engine {

struct WindowOptions {
    std::string title = "Candy Factory";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool vsync = true;
};

}  // namespace engine
