/*
 * Builds the box, sphere, cylinder, capsule and plane and checks their size, normals, bounding
 * radius and winding. A shape is a list of vertices and a list of indices, three to a triangle.
 * The checks walk the vertices first and then the triangles, and need no renderer.
 */
#include "engine/render/mesh_shapes.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct ShapeCase {
    MeshKind kind;
    Vec3 halfExtent;
};

// Every built-in mesh is convex and centred, so an outward triangle faces away from the centre.
TEST(MeshShapes, every_triangle_winds_counter_clockwise_about_its_outward_normal) {
    // Half sizes: the cylinder and the capsule are 2 tall and 1 wide, and the plane is 10 x 10
    // with no height.
    const ShapeCase cases[] = {{MeshKind::Box, {0.5f, 0.5f, 0.5f}},
                               {MeshKind::Sphere, {0.5f, 0.5f, 0.5f}},
                               {MeshKind::Cylinder, {0.5f, 1, 0.5f}},
                               {MeshKind::Capsule, {0.5f, 1, 0.5f}},
                               {MeshKind::Plane, {5, 0, 5}}};
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(int(c.kind));
        MeshShape s = makeMeshShape(c.kind);
        ASSERT_FALSE(s.indices.empty());
        ASSERT_EQ(s.indices.size() % 3, 0u);
        // Starts inside out, so the first vertex replaces both bounds.
        Vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : s.vertices) {
            lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1, 1e-4);
        }
        EXPECT_NEAR(glm::distance(hi, c.halfExtent), 0, 1e-4);
        // The culling sphere holds every vertex, and no more than it must.
        float farthest = 0;
        for (const MeshVertex& v : s.vertices) farthest = std::max(farthest, glm::length(v.position));
        EXPECT_LE(farthest, meshBoundingRadius(c.kind));
        // For the box, the corner is sqrt(3 * 0.25) = 0.866 from the centre.
        EXPECT_NEAR(farthest, meshBoundingRadius(c.kind), 1e-3);
        EXPECT_NEAR(glm::distance(lo, -c.halfExtent), 0, 1e-4);
        int facing = 0;
        for (size_t i = 0; i < s.indices.size(); i += 3) {
            const MeshVertex &a = s.vertices[s.indices[i]], &b = s.vertices[s.indices[i + 1]],
                             &d = s.vertices[s.indices[i + 2]];
            Vec3 n = glm::cross(b.position - a.position, d.position - a.position);
            if (glm::length(n) < 1e-7f) continue;  // the poles of a sphere
            Vec3 centroid = (a.position + b.position + d.position) / 3.f;
            // The plane's centroids lie in the plane itself, so their dot product with its normal
            // would be 0; straight up is used instead.
            Vec3 away = c.kind == MeshKind::Plane ? Vec3(0, 1, 0) : centroid;
            EXPECT_GT(glm::dot(n, away), 0) << "triangle " << i / 3;
            // The stored normals must agree with the winding. Their sum is used because on a
            // curved shape each one leans its own way.
            EXPECT_GT(glm::dot(n, a.normal + b.normal + d.normal), 0) << "triangle " << i / 3;
            ++facing;
        }
        // Fails if every triangle was skipped as too thin, which would leave the winding untested.
        EXPECT_GT(facing, 0);
    }
}

}  // namespace
}  // namespace engine
