#include "engine/frame_hooks/render_system.h"

#include <memory>

namespace engine {

void addRenderSystem(FrameLoop& loop, Renderer& renderer, CanvasSource canvas) {
    // One list for the loop's life keeps its buffers from frame to frame.
    auto list = std::make_shared<DrawList2D>();
    loop.addSystem(FramePhase::Render, "render", [&renderer, canvas = std::move(canvas), list] {
        renderer.beginFrame();
        renderer.drawScene();
        list->clear();
        if (canvas) canvas(*list);
        renderer.drawCanvas(*list);
        renderer.endFrame();
    });
}

}  // namespace engine
