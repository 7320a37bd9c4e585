#pragma once
// The 3D scene of one frame as the renderers draw it: every visible mesh renderer of the
// current world that reaches into the camera's frustum, grouped by layer and mesh kind so each
// group is one instanced draw. The level's rooms stand side by side and the camera shows one,
// so most of the level is left out.
// Buffers are kept between frames, so collecting a steady scene allocates nothing.

#include "engine/math/math.h"
#include "engine/render/frustum.h"
#include "engine/render/mesh_renderer.h"

#include <vector>

namespace engine {

class World;

struct MeshInstance {
    Mat4 model;
    Color color;
};

struct MeshBatch {
    int layer = 0;
    MeshKind mesh = MeshKind::Box;
    std::vector<MeshInstance> instances;
};

class SceneBatches {
public:
    // Gathers the renderers of `world` (active, enabled, visible) in ascending layer order;
    // with `view`, only those whose bounding sphere touches it.
    void collect(const World& world, const Frustum* view = nullptr);

    // Non-empty batches, ordered by layer, then by mesh kind.
    const std::vector<MeshBatch>& batches() const { return _batches; }
    size_t instanceCount() const { return _instanceCount; }
    // Renderers the last collect left out as outside the view.
    size_t culledCount() const { return _culledCount; }

private:
    std::vector<MeshBatch> _batches;
    std::vector<MeshBatch> _spare;
    size_t _instanceCount = 0;
    size_t _culledCount = 0;
};

}  // namespace engine
