#include "engine/render/frustum.h"

namespace engine {

Frustum::Frustum(const Mat4& m) {
    // Row i of the matrix (glm stores columns): clip coordinate i of a point is dot(row, point).
    auto row = [&m](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vec4 w = row(3);
    for (int axis = 0; axis < 3; ++axis) {
        _planes[size_t(axis * 2)] = w + row(axis);      // -w <= coordinate
        _planes[size_t(axis * 2 + 1)] = w - row(axis);  // coordinate <= w
    }
    for (Vec4& p : _planes) {
        float length = glm::length(Vec3(p));
        if (length > 0) p /= length;
    }
}

bool Frustum::touchesSphere(Vec3 centre, float radius) const {
    for (const Vec4& p : _planes)
        if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
    return true;
}

}  // namespace engine
