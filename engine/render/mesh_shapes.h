#pragma once
// Vertices and triangles of the built-in meshes (see mesh_renderer.h for their sizes).
// Triangles wind counter-clockwise about their outward normal in world coordinates; the
// view's Z flip makes them clockwise on screen, which the window renderer takes as front.

#include "engine/math/math.h"
#include "engine/render/mesh_renderer.h"

#include <cstdint>
#include <vector>

namespace engine {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

struct MeshShape {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

MeshShape makeMeshShape(MeshKind kind);

}  // namespace engine
