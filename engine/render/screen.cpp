/*
 * Holds the screen size as process-wide state, 1280 by 720 until setSize accepts another.
 */
#include "engine/render/screen.h"

namespace engine {
namespace {
int gWidth = 1280;
int gHeight = 720;
}  // namespace

int Screen::width() {
    return gWidth;
}
int Screen::height() {
    return gHeight;
}

Event<int, int>& Screen::resized() {
    static Event<int, int> event;
    return event;
}

void Screen::setSize(int width, int height) {
    if (width <= 0 || height <= 0 || (width == gWidth && height == gHeight)) return;
    // Both values are stored before the event, so listeners that read Screen see the new size.
    gWidth = width;
    gHeight = height;
    resized().invoke(width, height);
}

}  // namespace engine
