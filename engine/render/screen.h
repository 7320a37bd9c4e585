#pragma once
// The size of the screen (window or offscreen target) in pixels. Screen positions have their
// origin at the bottom-left corner, x to the right, y up, as input positions do.

#include "engine/event/event.h"
#include "engine/math/math.h"

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static Vec2 size() { return {float(width()), float(height())}; }
    // Changes the size (the window does this when it is resized; tests set it directly).
    static void setSize(int width, int height);
    // Raised after the size changed, with the new width and height.
    static Event<int, int>& resized();
};

}  // namespace engine
