#include "engine/math/sin_cos.h"

namespace engine::detail {

namespace {
constexpr Float4 splat(float v) {
    return Float4{v, v, v, v};
}
}  // namespace

const SinCosConstants kSinCos = {
    // 1.5 * 2^23: adding it rounds to the nearest integer, which lands in the low mantissa bits.
    .round = splat(12582912.f),
    .twoOverPi = splat(0.636619772367581343f),
    // pi / 2 in three parts: 8 and 11 significant bits, so that their multiples by the quadrant
    // are exact up to kSinCosReach, and the rest rounded.
    .pio2A = splat(1.5703125f),
    .pio2B = splat(4.837512969970703125e-4f),
    .pio2C = splat(7.54978995489188216e-8f),
    // Minimax on [-pi/4, pi/4]: sin r = r + r^3 (s1 + s2 r^2 + s3 r^4),
    // cos r = 1 - r^2 / 2 + r^4 (c1 + c2 r^2 + c3 r^4).
    .s3 = splat(-1.9515295891e-4f),
    .s2 = splat(8.3321608736e-3f),
    .s1 = splat(-1.6666654611e-1f),
    .c3 = splat(2.443315711809948e-5f),
    .c2 = splat(-1.388731625493765e-3f),
    .c1 = splat(4.166664568298827e-2f),
    .half = splat(0.5f),
    .one = splat(1.f),
    .reach = splat(kSinCosReach),
    .minusReach = splat(-kSinCosReach),
    .signBit = Int4{INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN},
};

SinCos4 sinCosFar(Float4 x, SinCos4 near) {
    for (int i = 0; i < 4; ++i)
        if (!(x[i] <= kSinCosReach && x[i] >= -kSinCosReach)) {
            near.sin[i] = std::sin(x[i]);
            near.cos[i] = std::cos(x[i]);
        }
    return near;
}

}  // namespace engine::detail
