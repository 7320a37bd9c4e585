#include "engine/nav/nav_geometry.h"

#include <algorithm>

namespace engine {

namespace {
// Corner i of a box: bit 0 picks +x, bit 1 +y, bit 2 +z.
Vec3 boxCorner(const Mat4& m, Vec3 center, Vec3 half, int i) {
    Vec3 local = center + Vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
    return Vec3(m * Vec4(local, 1.f));
}

constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                              {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
}  // namespace

void NavTriangles::addBox(const Mat4& localToWorld, Vec3 center, Vec3 size) {
    Vec3 half = glm::abs(size) * 0.5f;
    Vec3 corners[8];
    for (int i = 0; i < 8; ++i) corners[i] = boxCorner(localToWorld, center, half, i);
    Vec3 middle = Vec3(localToWorld * Vec4(center, 1.f));
    int first = vertexCount();
    for (const Vec3& c : corners) {
        if (vertices.empty()) bounds = {c, c};
        bounds.include(c);
        vertices.insert(vertices.end(), {c.x, c.y, c.z});
    }
    // Recast takes a face as walkable when cross(b - a, c - a) points up, so every triangle is
    // wound to face out of the box whatever the transform's handedness.
    auto addTriangle = [&](int a, int b, int c) {
        Vec3 normal = glm::cross(corners[b] - corners[a], corners[c] - corners[a]);
        Vec3 outward = (corners[a] + corners[b] + corners[c]) / 3.f - middle;
        if (glm::dot(normal, outward) < 0) std::swap(b, c);
        indices.insert(indices.end(), {first + a, first + b, first + c});
    };
    for (const auto& f : kFaces) {
        addTriangle(f[0], f[1], f[2]);
        addTriangle(f[0], f[2], f[3]);
    }
}

NavBounds NavTriangles::boxBounds(int box) const {
    const float* v = &vertices[size_t(box) * 24];
    NavBounds b{{v[0], v[1], v[2]}, {v[0], v[1], v[2]}};
    for (int i = 1; i < 8; ++i) b.include({v[i * 3], v[i * 3 + 1], v[i * 3 + 2]});
    return b;
}

std::vector<NavBounds> changedBoxes(const NavTriangles& before, const NavTriangles& after) {
    auto same = [](const NavTriangles& a, int i, const NavTriangles& b, int j) {
        return std::equal(a.vertices.begin() + i * 24, a.vertices.begin() + i * 24 + 24, b.vertices.begin() + j * 24);
    };
    // Boxes keep their order in the hierarchy, so a match is almost always the next unused one.
    std::vector<char> matched(size_t(after.boxCount()), 0);
    std::vector<NavBounds> out;
    int next = 0;
    for (int i = 0; i < before.boxCount(); ++i) {
        int found = -1;
        for (int k = 0; k < after.boxCount() && found < 0; ++k) {
            int j = (next + k) % after.boxCount();
            if (!matched[size_t(j)] && same(before, i, after, j)) found = j;
        }
        if (found < 0) {
            out.push_back(before.boxBounds(i));
            continue;
        }
        matched[size_t(found)] = 1;
        next = found + 1;
    }
    for (int j = 0; j < after.boxCount(); ++j)
        if (!matched[size_t(j)]) out.push_back(after.boxBounds(j));
    return out;
}

NavCarve NavCarve::box(const Mat4& localToWorld, Vec3 center, Vec3 size) {
    NavCarve carve;
    carve.shape = Shape::Box;
    Vec3 half = glm::abs(size) * 0.5f;
    Vec3 all[8];
    for (int i = 0; i < 8; ++i) all[i] = boxCorner(localToWorld, center, half, i);
    carve.bounds = {all[0], all[0]};
    for (const Vec3& c : all) carve.bounds.include(c);
    // The footprint is the hull of the box seen from above; for an upright box these are the
    // four bottom corners in order around it.
    carve.corners[0] = all[0];
    carve.corners[1] = all[1];
    carve.corners[2] = all[5];
    carve.corners[3] = all[4];
    carve.minY = carve.bounds.min.y;
    carve.maxY = carve.bounds.max.y;
    return carve;
}

NavCarve NavCarve::cylinder(Vec3 base, float radius, float height) {
    NavCarve carve;
    carve.shape = Shape::Cylinder;
    carve.base = base;
    carve.radius = radius;
    carve.minY = base.y;
    carve.maxY = base.y + height;
    carve.bounds = {{base.x - radius, base.y, base.z - radius},
                    {base.x + radius, base.y + height, base.z + radius}};
    return carve;
}

}  // namespace engine
