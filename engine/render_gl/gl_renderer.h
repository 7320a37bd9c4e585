#pragma once
// The window renderer: the scene's meshes, instanced by kind and lit by the renderer's
// lighting, through the main camera, then canvas lists on top (see canvas_pass.h), then the
// swap. Screenshots and readFrame read the back buffer before the swap. At most two frames
// are in flight: a driver that queues frames (Mesa's software rasteriser does) would otherwise
// hold the buffers of every frame an uncapped loop ran ahead of it.
//
//   auto window = Window::open();
//   auto renderer = GlRenderer::create(*window);   // null, logged, when GL falls short
//   addWindowSystems(loop, *window, *renderer, &Canvas::drawAll);

#include "engine/render_gl/canvas_pass.h"
#include "engine/render_gl/mesh_pass.h"
#include "engine/render_gl/texture_cache.h"
#include "engine/render_gl/window.h"
#include "engine/render/renderer.h"

#include <array>
#include <memory>

namespace engine {

class GlRenderer final : public Renderer {
public:
    // The window must outlive the renderer.
    static std::unique_ptr<GlRenderer> create(Window& window);
    ~GlRenderer() override;

    void beginFrame() override;
    void drawScene() override;
    void drawCanvas(const DrawList2D& list) override;
    void endFrame() override;
    std::optional<PixelImage> readFrame() override;
    GraphicsDevice graphicsDevice() const override { return _device; }

    TextureCache& textures() { return *_textures; }
    // The input the immediate-mode widgets read (the loop's); without it they draw but take none.
    void setGuiInput(const Input* input) { _guiInput = input; }

private:
    explicit GlRenderer(Window& window) : _window(window) {}

    Window& _window;
    // Members go in reverse order, after the destructor made the window's context current.
    std::unique_ptr<MeshPass> _meshes;
    std::unique_ptr<CanvasPass> _canvas;
    std::unique_ptr<TextureCache> _textures;
    int _width = 0, _height = 0;
    GraphicsDevice _device;
    const Input* _guiInput = nullptr;
    std::array<GLsync, 2> _frameFences{};  // the fences of the last two frames, oldest next
    size_t _nextFence = 0;
};

}  // namespace engine
