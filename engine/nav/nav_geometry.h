#pragma once
// World-space input of a navigation build: the triangles of the walkable boxes and the
// volumes that carving obstacles cut out of the walkable area.

#include "engine/math/math.h"

#include <vector>

namespace engine {

struct NavBounds {
    Vec3 min{0, 0, 0};
    Vec3 max{0, 0, 0};

    bool overlapsXZ(const NavBounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.z <= o.max.z && o.min.z <= max.z;
    }
    NavBounds expandedXZ(float by) const {
        return {{min.x - by, min.y, min.z - by}, {max.x + by, max.y, max.z + by}};
    }
    void include(Vec3 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
};

struct NavTriangles {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> indices;     // three per triangle, wound so that faces looking up are walkable
    NavBounds bounds;

    // A box of local `size` around local `center`, placed by `localToWorld` (rotation and
    // scale included).
    void addBox(const Mat4& localToWorld, Vec3 center, Vec3 size);
    int vertexCount() const { return int(vertices.size() / 3); }
    int triangleCount() const { return int(indices.size() / 3); }
    bool empty() const { return indices.empty(); }
    // Every box adds eight corners; box i is vertices 8i to 8i + 7.
    int boxCount() const { return vertexCount() / 8; }
    NavBounds boxBounds(int box) const;
};

// The world bounds of the boxes that one of the two sets holds and the other does not (a box
// that moved counts in both), compared corner by corner; empty when both hold the same boxes
// in any order.
std::vector<NavBounds> changedBoxes(const NavTriangles& before, const NavTriangles& after);

struct NavCarve {
    enum class Shape { Box, Cylinder };
    Shape shape = Shape::Cylinder;
    Vec3 corners[4];     // box: its footprint in world space, at any height
    Vec3 base{0, 0, 0};  // cylinder: centre of the bottom
    float radius = 0;    // cylinder
    float minY = 0, maxY = 0;
    NavBounds bounds;

    static NavCarve box(const Mat4& localToWorld, Vec3 center, Vec3 size);
    static NavCarve cylinder(Vec3 base, float radius, float height);
};

}  // namespace engine
