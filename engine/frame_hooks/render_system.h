#pragma once
// Plugs a renderer into the frame loop's Render phase. Each frame it draws the current world
// through the main camera, then the draw list `canvas` fills (the app passes Canvas::drawAll),
// then ends the frame. The renderer must outlive the loop.

#include "engine/app/frame_loop.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/renderer.h"

#include <functional>

namespace engine {

using CanvasSource = std::function<void(DrawList2D&)>;

void addRenderSystem(FrameLoop& loop, Renderer& renderer, CanvasSource canvas = {});

}  // namespace engine
