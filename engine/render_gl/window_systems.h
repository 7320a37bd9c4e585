#pragma once
// Plugs a window and its renderer into the frame loop: the renderer draws in the Render
// phase (see render_system.h) and the window's events are pumped in the SceneSwitch phase,
// the last of a frame. Input::beginFrame runs first thing in a frame, before any system, so
// events pumped at the end of one frame are what the next frame's input reads.
// Focus and quit go to Application::current(). Window and renderer must outlive the loop.

#include "engine/app/frame_loop.h"
#include "engine/render_gl/window.h"
#include "engine/frame_hooks/render_system.h"

namespace engine {

void addWindowSystems(FrameLoop& loop, Window& window, Renderer& renderer, CanvasSource canvas = {});

}  // namespace engine
