/*
 * Compares the four-lane sinCos with the standard library over chosen angles and a wide sweep.
 * Angles are packed four at a time, and each lane is judged by how far its angle lies from zero
 * and how large the true result is. Zeros, infinities and NaN are covered too, since a lane with a
 * special value must not disturb the others.
 */
#include "engine/math/sin_cos.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {
namespace {

// Distance in representable floats, across zero too.
int64_t ulpsApart(float a, float b) {
    // Maps a float's bits to an integer that rises with its value. Both zeros map to 0 and the
    // smallest negative float to -1, so a plain subtraction counts the steps between two floats.
    auto ordered = [](float f) {
        const int32_t i = std::bit_cast<int32_t>(f);
        return i < 0 ? -int64_t(i & 0x7fffffff) : int64_t(i);
    };
    const int64_t d = ordered(a) - ordered(b);
    return d < 0 ? -d : d;
}

// The promise of sin_cos.h: 2 ulps where the result is 2^-6 or more in size, 1.2e-7 absolute
// everywhere; beyond kSinCosReach, std's own values.
void expectClose(float x, float got, float reference, const char* what) {
    if (std::isnan(reference)) {
        EXPECT_TRUE(std::isnan(got)) << what << "(" << x << ")";
        return;
    }
    if (!(std::abs(x) <= kSinCosReach)) {
        // Bits are compared rather than values, so even the sign of a zero has to agree.
        EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(reference)) << what << "(" << x << ")";
        return;
    }
    EXPECT_LE(std::abs(double(got) - double(reference)), 1.2e-7) << what << "(" << x << ")";
    // Close to zero an ulp is tiny and a relative bound would be too strict, so there the absolute
    // bound stands alone.
    if (std::abs(reference) >= 0x1p-6f) {
        EXPECT_LE(ulpsApart(got, reference), 2) << what << "(" << x << ")";
    }
}

void check(const std::vector<float>& angles) {
    for (size_t i = 0; i < angles.size(); i += 4) {
        Float4 x{};
        // A last group of fewer than four is filled up by repeating the final angle.
        for (size_t j = 0; j < 4; ++j) x[j] = angles[std::min(i + j, angles.size() - 1)];
        const SinCos4 r = sinCos(x);
        for (int j = 0; j < 4; ++j) {
            expectClose(x[j], r.sin[j], std::sin(x[j]), "sin");
            expectClose(x[j], r.cos[j], std::cos(x[j]), "cos");
        }
        if (::testing::Test::HasFailure()) return;  // one report, not thousands
    }
}

TEST(SinCos, ATableOfAnglesMatchesStdWithinItsBound) {
    constexpr float kPi = 3.14159265358979f;
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> angles = {
        1e-30f, 1e-7f, 0.5f, -0.5f, kPi / 4, std::nextafter(kPi / 4, 1.f), kPi / 2, kPi, -kPi, 3 * kPi / 2,
        2 * kPi, 10.f, -100.f, 720 * 0.0174532924f, 1000.5f, 8191.f, -8191.9f,
        // beyond the reach: std's values, lane by lane
        8192.5f, -1e5f, 3e38f, inf, -inf, std::numeric_limits<float>::quiet_NaN()};
    check(angles);
}

TEST(SinCos, ASweepOverEveryExponentUpToTheReachMatchesStd) {
    std::vector<float> angles;
    const uint32_t top = std::bit_cast<uint32_t>(kSinCosReach);
    // Steps through bit patterns, not values. Each full exponent spans 2^23 patterns, so a stride
    // of 1021 lands in it thousands of times.
    for (uint32_t bits = 0; bits <= top; bits += 1021) {
        angles.push_back(std::bit_cast<float>(bits));
        angles.push_back(-std::bit_cast<float>(bits));
    }
    // Where sine and cosine change places and signs: every float a few ulps around k * pi / 4.
    for (int k = -40; k <= 40; ++k) {
        // The product is taken in double and rounded once; the loop below then walks upward from
        // it, for negative multiples too.
        float centre = float(k * 0.78539816339744831);
        for (int step = 0; step < 16; ++step) {
            angles.push_back(centre);
            centre = std::nextafter(centre, 1e9f);
        }
    }
    check(angles);
}

TEST(SinCos, ZerosKeepTheirSignAndFarLanesLeaveTheOthersAlone) {
    const SinCos4 r = sinCos(Float4{0.f, -0.f, 1e6f, 1.f});
    EXPECT_FALSE(std::signbit(r.sin[0]));
    EXPECT_TRUE(std::signbit(r.sin[1]));
    // -0 equals 0 in this comparison, which is why the sign bit is checked separately.
    EXPECT_EQ(r.sin[1], 0.f);
    EXPECT_EQ(r.cos[0], 1.f);
    EXPECT_EQ(r.cos[1], 1.f);
    EXPECT_EQ(r.sin[2], std::sin(1e6f));
    EXPECT_EQ(r.cos[2], std::cos(1e6f));
    EXPECT_LE(ulpsApart(r.sin[3], std::sin(1.f)), 2);
}

}  // namespace
}  // namespace engine
