#include "engine/ui/fill_geometry.h"

#include <algorithm>

namespace engine {
namespace {
// Where a ray from the square's centre in direction `d` leaves the square.
Vec2 edgePoint(Vec2 d) {
    float reach = std::max(std::abs(d.x), std::abs(d.y));
    return Vec2(0.5f) + d * (0.5f / reach);
}

Vec2 rotate(Vec2 v, float radians, bool clockwise) {
    float a = clockwise ? -radians : radians;
    float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vec2 startDirection(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Bottom:
            return {0, -1};
        case FillOrigin::Left:
            return {-1, 0};
        case FillOrigin::Top:
            return {0, 1};
        case FillOrigin::Right:
            return {1, 0};
    }
    return {0, -1};
}
}  // namespace

int fillPolygon(FillMethod method, FillOrigin origin, bool clockwise, float amount,
                Vec2 out[kMaxFillPoints]) {
    amount = clamp01(amount);
    if (amount <= 0) return 0;
    float lo = 0, hi = 1;
    switch (method) {
        case FillMethod::Horizontal:
            if (origin == FillOrigin::Right)
                lo = 1 - amount;
            else
                hi = amount;
            out[0] = {lo, 0}, out[1] = {hi, 0}, out[2] = {hi, 1}, out[3] = {lo, 1};
            return 4;
        case FillMethod::Vertical:
            if (origin == FillOrigin::Top)
                lo = 1 - amount;
            else
                hi = amount;
            out[0] = {0, lo}, out[1] = {1, lo}, out[2] = {1, hi}, out[3] = {0, hi};
            return 4;
        case FillMethod::Radial360:
            break;
    }
    if (amount >= 1) {
        out[0] = {0, 0}, out[1] = {1, 0}, out[2] = {1, 1}, out[3] = {0, 1};
        return 4;
    }
    // A fan around the centre from the middle of the origin edge, through every corner the sweep
    // passes (they lie at 45, 135, 225 and 315 degrees from the start), to the sweep's end.
    constexpr float kQuarter = 1.5707963267948966f;
    float sweep = amount * 4 * kQuarter;
    Vec2 start = startDirection(origin);
    int n = 0;
    out[n++] = Vec2(0.5f);
    out[n++] = edgePoint(start);
    for (int k = 0; k < 4; ++k) {
        float at = kQuarter * (0.5f + float(k));
        if (at >= sweep) break;
        out[n++] = edgePoint(rotate(start, at, clockwise));
    }
    out[n++] = edgePoint(rotate(start, sweep, clockwise));
    // The fan must turn counter-clockwise on screen like every other quad.
    if (clockwise) std::reverse(out + 1, out + n);
    return n;
}

}  // namespace engine
