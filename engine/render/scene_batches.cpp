/*
 * Rebuilds the frame's batches from the enabled renderers. collect retires the previous batches to
 * _spare, filters and culls the renderers, files each survivor under its layer and mesh, and
 * finally sorts the groups. The counters describe the latest call alone.
 */
#include "engine/render/scene_batches.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The longest axis of the model matrix: a sphere of radius r scales to at most r times it.
float largestScale(const Mat4& model) {
    // Compares squared lengths, so a single root is enough.
    return std::sqrt(std::max({glm::dot(Vec3(model[0]), Vec3(model[0])), glm::dot(Vec3(model[1]), Vec3(model[1])),
                               glm::dot(Vec3(model[2]), Vec3(model[2]))}));
}
}  // namespace

void SceneBatches::collect(const World& world, const Frustum* view) {
    for (auto& b : _batches) {
        // Clearing keeps the vector's capacity, which travels to _spare and is reused below.
        b.instances.clear();
        _spare.push_back(std::move(b));
    }
    _batches.clear();
    _instanceCount = 0;
    _culledCount = 0;

    for (const MeshRenderer* r : MeshRenderer::enabledRenderers()) {
        if (!r->visible || &r->world() != &world || !r->gameObject().activeInHierarchy()) continue;
        const Mat4 model = r->transform().localToWorld();
        // Column 3 of the matrix is the mesh centre in world space. A sphere scaled by (1, 3, 2)
        // is tested with radius 0.5 * 3 = 1.5.
        if (view && !view->touchesSphere(Vec3(model[3]), meshBoundingRadius(r->mesh) * largestScale(model))) {
            ++_culledCount;
            continue;
        }
        auto it = std::find_if(_batches.begin(), _batches.end(),
                               [&](const MeshBatch& b) { return b.layer == r->layer && b.mesh == r->mesh; });
        if (it == _batches.end()) {
            if (_spare.empty()) {
                _batches.emplace_back();
            } else {
                _batches.push_back(std::move(_spare.back()));
                _spare.pop_back();
            }
            it = _batches.end() - 1;
            it->layer = r->layer;
            it->mesh = r->mesh;
        }
        it->instances.push_back({model, r->color});
        ++_instanceCount;
    }
    // Each layer and mesh pair has one batch, so no two compare equal and the order does not
    // depend on the list's.
    std::sort(_batches.begin(), _batches.end(), [](const MeshBatch& a, const MeshBatch& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.mesh < b.mesh;
    });
}

}  // namespace engine
