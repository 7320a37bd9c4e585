/*
 * Registers drawing and event pumping with the loop; the application is looked up at each pump, so
 * it may change between frames.
 */
#include "engine/render_gl/window_systems.h"

namespace engine {

void addWindowSystems(FrameLoop& loop, Window& window, Renderer& renderer, CanvasSource canvas) {
    addRenderSystem(loop, renderer, std::move(canvas));
    Input& input = loop.input();
    loop.addSystem(FramePhase::SceneSwitch, "window events",
                   [&window, &input] { window.pumpEvents(input, Application::current()); });
}

}  // namespace engine
