#pragma once
// Draws the scene's mesh batches with one instanced draw per batch, lit by one directional
// light and an ambient term. Needs a current GL 3.3 context for its whole life.

#include "engine/render_gl/gl_api.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_batches.h"

#include <memory>
#include <vector>

namespace engine {

class MeshPass {
public:
    // Null, logged, when the shaders do not build.
    static std::unique_ptr<MeshPass> create();
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    void draw(const SceneBatches& scene, const Mat4& viewProjection, const SceneLighting& lighting);

private:
    struct Mesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    // Per instance: model matrix, normal matrix, colour.
    struct InstanceData {
        float model[16];
        float normal[9];
        float color[4];
    };

    MeshPass() = default;
    void buildMeshes();

    GLuint _program = 0;
    GLint _viewProjection = -1, _lightDirection = -1, _lightColor = -1, _ambient = -1;
    GLuint _instances = 0;
    size_t _instanceCapacity = 0;
    Mesh _meshes[kMeshKindCount];
    std::vector<InstanceData> _upload;
};

}  // namespace engine
