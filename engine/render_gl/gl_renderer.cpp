/*
 * Runs each frame on the window's GL context: clear, scene meshes through the main camera, canvas
 * lists on top, then the swap. beginFrame() records the drawable size that drawCanvas() and
 * readFrame() rely on, so it has to come first. endFrame() swaps the buffers and uses a ring of
 * two fences to limit how far the CPU runs ahead of the GPU.
 */
#include "engine/render_gl/gl_renderer.h"

#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"

#include <cstring>

namespace engine {

std::unique_ptr<GlRenderer> GlRenderer::create(Window& window) {
    // Both passes create GL objects, so the context must be current first. If either fails,
    // returning null destroys the half-built renderer and the pass that did start.
    window.makeCurrent();
    std::unique_ptr<GlRenderer> r(new GlRenderer(window));
    r->_meshes = MeshPass::create();
    r->_canvas = CanvasPass::create();
    if (!r->_meshes || !r->_canvas) return nullptr;
    r->_textures = std::make_unique<TextureCache>();
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
    log::info(formatText("OpenGL {0} on {1}", version ? version : "?", renderer ? renderer : "?"));
    // OpenGL 3.3 core offers shader model 4.0.
    r->_device = {.name = renderer ? renderer : "", .type = "OpenGLCore", .vendor = vendor ? vendor : "",
                  .version = version ? std::string("OpenGL ") + version : "", .shaderLevel = 40};
    return r;
}

GlRenderer::~GlRenderer() {
    _window.makeCurrent();
    for (GLsync fence : _frameFences)
        if (fence) glDeleteSync(fence);
}

void GlRenderer::beginFrame() {
    startStats();
    _width = _window.drawableWidth();
    _height = _window.drawableHeight();
    glViewport(0, 0, _width, _height);
    // glClear obeys the scissor test and the depth mask, so state left by earlier drawing could
    // make the clear partial.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::drawScene() {
    Camera* camera = Camera::main();
    // Without a main camera the black from beginFrame() stays as the background.
    if (!camera) return;
    const Color& bg = camera->background;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gatherScene(camera->world(), camera);
    _meshes->draw(_scene, camera->projectionMatrix() * camera->viewMatrix(), lighting);
}

void GlRenderer::drawCanvas(const DrawList2D& list) {
    countCanvas(list);
    _canvas->draw(list, *_textures, _width, _height, _guiInput);
}

void GlRenderer::endFrame() {
    finishFrame();
    _window.swapBuffers();
    // Waits, if need be, for the frame before last to be drawn, then marks this one.
    constexpr GLuint64 kFenceWaitNs = 1'000'000'000;  // a stuck driver costs a second, never a hang
    // This slot holds the fence set two frames ago, or null during the first two frames: the third
    // endFrame() waits for the first frame's commands.
    GLsync& oldest = _frameFences[_nextFence];
    if (oldest) {
        glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, kFenceWaitNs);
        glDeleteSync(oldest);
    }
    oldest = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    _nextFence = (_nextFence + 1) % _frameFences.size();
}

std::optional<PixelImage> GlRenderer::readFrame() {
    if (_width <= 0 || _height <= 0) return std::nullopt;
    PixelImage image;
    image.width = _width;
    image.height = _height;
    image.rgba.resize(size_t(_width) * size_t(_height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL rows run bottom-up; images top-down.
    size_t rowBytes = size_t(_width) * 4;
    std::vector<uint8_t> row(rowBytes);
    // Swaps rows from both ends towards the middle: with height 5, rows 0 and 4 and rows 1 and 3
    // change places, while row 2 stays.
    for (int y = 0; y < _height / 2; ++y) {
        uint8_t* a = image.rgba.data() + size_t(y) * rowBytes;
        uint8_t* b = image.rgba.data() + size_t(_height - 1 - y) * rowBytes;
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
    // The frame is opaque whatever alpha the blending left behind.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

}  // namespace engine
