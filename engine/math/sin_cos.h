#pragma once
// Sines and cosines of four float angles (radians) at once, for code that needs many of them
// every frame (rotation tweens). No call, no table and no branch for |x| <= kSinCosReach: the
// angle is reduced by the nearest multiple of pi/2 (pi/2 in three parts, the first two short
// enough that their multiples are exact) and minimax polynomials of degree 7 (sine) and 8
// (cosine) run on the remainder in [-pi/4, pi/4], in the four lanes of one SSE register on
// baseline x86-64. Lanes beyond kSinCosReach, infinities included, take std::sin/std::cos.
//
// Error against std::sin/std::cos of the same float, measured over every float up to
// kSinCosReach: at most 2 ulps wherever the result is 2^-6 or more in size, and at most 1.2e-7
// absolute everywhere (near a zero of the result, the remainder's rounding grows with the
// multiple of pi/2 taken off). sin(+-0) is +-0 and cos(+-0) 1; NaNs give NaNs.

#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

using Float4 = float __attribute__((vector_size(16)));
using Int4 = int32_t __attribute__((vector_size(16)));

inline constexpr float kSinCosReach = 8192.f;

struct SinCos4 {
    Float4 sin, cos;
};

namespace detail {
template <class To, class From>
inline To bitsAs(From v) {
    static_assert(sizeof(To) == sizeof(From));
    To out;
    std::memcpy(&out, &v, sizeof(out));
    return out;
}

// Whole registers kept in memory (sin_cos.cpp): each use is an operand read from there, where a
// constant the compiler can see would be loaded as a float and broadcast at every use.
struct SinCosConstants {
    Float4 round, twoOverPi, pio2A, pio2B, pio2C, s3, s2, s1, c3, c2, c1, half, one, reach, minusReach;
    Int4 signBit;
};
extern const SinCosConstants kSinCos;

inline bool anyLane(Int4 mask) {
#if defined(__SSE__)
    return __builtin_ia32_movmskps(bitsAs<Float4>(mask)) != 0;
#else
    return (mask[0] | mask[1] | mask[2] | mask[3]) != 0;
#endif
}

// The lanes of x beyond kSinCosReach (or not numbers) replaced by std's values.
[[gnu::cold]] SinCos4 sinCosFar(Float4 x, SinCos4 near);
}  // namespace detail

inline SinCos4 sinCos(Float4 x) {
    const detail::SinCosConstants& k = detail::kSinCos;
    const Float4 t = x * k.twoOverPi + k.round;
    const Float4 n = t - k.round;  // +0 for x = -0, so that the remainder keeps x's sign
    const Int4 quadrant = detail::bitsAs<Int4>(t);
    const Float4 r = ((x - n * k.pio2A) - n * k.pio2B) - n * k.pio2C;
    const Float4 z = r * r;
    // The sine of r has r's sign: set from it, so that r = -0 gives -0 (the sum alone gives +0).
    const Float4 sAbs = r + r * z * ((k.s3 * z + k.s2) * z + k.s1);
    const Int4 sign = detail::bitsAs<Int4>(r) & k.signBit;
    const Float4 s = detail::bitsAs<Float4>((detail::bitsAs<Int4>(sAbs) & ~k.signBit) | sign);
    const Float4 c = (k.one - k.half * z) + z * z * ((k.c3 * z + k.c2) * z + k.c1);
    // Odd quadrants swap sine and cosine; the sine's sign flips in quadrants 2 and 3, the
    // cosine's in 1 and 2.
    const Int4 odd = (quadrant & 1) != 0;
    const Int4 sBits = (odd & detail::bitsAs<Int4>(c)) | (~odd & detail::bitsAs<Int4>(s));
    const Int4 cBits = (odd & detail::bitsAs<Int4>(s)) | (~odd & detail::bitsAs<Int4>(c));
    const SinCos4 out{detail::bitsAs<Float4>(sBits ^ ((quadrant & 2) << 30)),
                      detail::bitsAs<Float4>(cBits ^ (((quadrant + 1) & 2) << 30))};
    // Beyond the reach, and NaNs, which compare false both ways.
    const Int4 near = (x <= k.reach) & (x >= k.minusReach);
    if (detail::anyLane(~near)) [[unlikely]]
        return detail::sinCosFar(x, out);
    return out;
}

}  // namespace engine
