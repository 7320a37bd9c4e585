#include "engine/render/renderer.h"

#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/object/world.h"

namespace engine {

void Renderer::startStats() {
    int64_t frames = _stats.frames;
    _stats = {};
    _stats.frames = frames;
}

void Renderer::countScene(const SceneBatches& scene) {
    _stats.meshes += scene.instanceCount();
    _stats.meshBatches += scene.batches().size();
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
    _screenshot.clear();
    std::optional<PixelImage> frame = readFrame();
    if (!frame) {
        log::warning(formatText("Screenshot \"{0}\" skipped: this renderer draws no pixels", file.string()));
        return;
    }
    if (writePng(file, *frame)) log::info(formatText("Screenshot written to \"{0}\"", file.string()));
}

void NullRenderer::drawScene() {
    if (World* world = World::current()) {
        _scene.collect(*world);
        countScene(_scene);
    }
}

}  // namespace engine
