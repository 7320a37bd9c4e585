#pragma once
// The space a camera sees, as six planes taken from its view-projection matrix, and whether a
// sphere reaches into it. The test is conservative: a sphere near a corner of the frustum may
// pass although it misses it, never the other way round, so culling with it changes no pixel.

#include "engine/math/math.h"

#include <array>

namespace engine {

class Frustum {
public:
    // `viewProjection` maps world points to clip space with -w <= x, y, z <= w inside.
    explicit Frustum(const Mat4& viewProjection);

    bool touchesSphere(Vec3 centre, float radius) const;

private:
    std::array<Vec4, 6> _planes;  // xyz: unit normal pointing inside; w: offset
};

}  // namespace engine
