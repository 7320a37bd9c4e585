/*
 * Does the per-frame bookkeeping renderers share: startStats resets the counts, gatherScene and
 * countCanvas add to them, and finishFrame closes the frame and serves a pending screenshot.
 * NullRenderer goes through the same steps without drawing.
 */
#include "engine/render/renderer.h"

#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"

namespace engine {

void Renderer::startStats() {
    // The frame number runs on across frames, so it is carried over the reset.
    int64_t frames = _stats.frames;
    _stats = {};
    _stats.frames = frames;
}

void Renderer::gatherScene(const World& world, const Camera* camera) {
    if (camera) {
        const Frustum view(camera->projectionMatrix() * camera->viewMatrix());
        _scene.collect(world, &view);
    } else {
        _scene.collect(world);
    }
    _stats.meshes += _scene.instanceCount();
    _stats.meshesCulled += _scene.culledCount();
    _stats.meshBatches += _scene.batches().size();
}

void Renderer::countCanvas(const DrawList2D& list) {
    for (const DrawCommand2D& c : list.commands) {
        if (c.kind == DrawCommand2D::Kind::Text)
            ++_stats.canvasTexts;
        else
            _stats.canvasTriangles += c.indexCount / 3;
    }
}

void Renderer::finishFrame() {
    ++_stats.frames;
    if (_screenshot.empty()) return;
    std::filesystem::path file = std::move(_screenshot);
    // A moved-from path has unspecified content, so it is cleared explicitly. The request is
    // dropped before reading, so a failed screenshot is not retried every frame.
    _screenshot.clear();
    std::optional<PixelImage> frame = readFrame();
    if (!frame) {
        log::warning(formatText("Screenshot \"{0}\" skipped: this renderer draws no pixels", file.string()));
        return;
    }
    if (writePng(file, *frame)) log::info(formatText("Screenshot written to \"{0}\"", file.string()));
}

void NullRenderer::drawScene() {
    World* world = World::current();
    if (!world) return;
    Camera* camera = Camera::main();
    // A main camera belonging to another world is ignored, and the scene is then gathered without
    // culling.
    gatherScene(*world, camera && &camera->world() == world ? camera : nullptr);
}

}  // namespace engine
