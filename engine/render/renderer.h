#pragma once
// What draws a frame: the 3D scene through the main camera, then canvas draw lists on top.
// A frame is beginFrame, drawScene, drawCanvas (each list over the one before), endFrame.
//
// NullRenderer, for headless runs, draws nothing but gathers the scene and reads the lists
// like the window renderer does, so its stats match what a window would have drawn.

#include "engine/render/draw_list_2d.h"
#include "engine/render/image.h"
#include "engine/render/scene_batches.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class Camera;
class World;

// One directional light and an ambient term, which the window renderer lights meshes with.
struct SceneLighting {
    Vec3 direction = eulerToQuat({50, -30, 0}) * forwardAxis();  // the way the light travels
    Color color{1.f, 0.96f, 0.9f, 1.f};
    Color ambient{0.42f, 0.42f, 0.46f, 1.f};
};

struct RenderStats {
    size_t meshes = 0;       // mesh instances drawn
    size_t meshesCulled = 0; // left out as outside the camera's view
    size_t meshBatches = 0;  // instanced draws
    size_t canvasTriangles = 0;
    size_t canvasTexts = 0;
    int64_t frames = 0;  // frames ended so far
};

// The graphics device that draws, in the terms of the device facts.
struct GraphicsDevice {
    std::string name = "Null Device";
    std::string type = "Null";  // the graphics interface, e.g. "OpenGLCore"
    std::string vendor;
    std::string version;
    int shaderLevel = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    SceneLighting lighting;

    virtual void beginFrame() = 0;
    // The current world through Camera::main(); without a main camera only the background.
    virtual void drawScene() = 0;
    virtual void drawCanvas(const DrawList2D& list) = 0;
    // Writes a requested screenshot, then shows the frame.
    virtual void endFrame() = 0;

    // The frame drawn so far, rows top to bottom; nothing when this renderer has no pixels.
    virtual std::optional<PixelImage> readFrame() { return std::nullopt; }
    virtual GraphicsDevice graphicsDevice() const { return {}; }
    // The next frame to end is also written to `file` as a PNG.
    void requestScreenshot(std::filesystem::path file) { _screenshot = std::move(file); }

    // The frame being drawn until endFrame, then the last finished frame.
    const RenderStats& stats() const { return _stats; }

protected:
    void startStats();
    // Collects `world`'s meshes into the scene batches, culled to `camera`'s view when given,
    // and counts them.
    void gatherScene(const World& world, const Camera* camera);
    void countCanvas(const DrawList2D& list);
    // Called by endFrame before the frame is shown.
    void finishFrame();

    SceneBatches _scene;

private:
    RenderStats _stats;
    std::filesystem::path _screenshot;
};

class NullRenderer final : public Renderer {
public:
    void beginFrame() override { startStats(); }
    void drawScene() override;
    void drawCanvas(const DrawList2D& list) override { countCanvas(list); }
    void endFrame() override { finishFrame(); }
};

}  // namespace engine
