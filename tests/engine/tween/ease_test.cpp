/*
 * Compares evaluateEase with formulas written out here, at both ends and at seven points between,
 * then pins some values worked out by hand. The bounce rows of the table all build on bounceOut,
 * turned round or halved for the other directions. The remaining tests fix the default ease and
 * the lookup between eases and their names.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Four parabolas of equal steepness, each moved along t and raised so that neighbours meet at 1.
// As 7.5625 is 2.75 squared, the first gives 1 at t = 1/2.75, and the second gives 0.5 * 0.5 +
// 0.75 = 1 at the same point.
float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) return 7.5625f * (t - 1.5f / 2.75f) * (t - 1.5f / 2.75f) + 0.75f;
    if (t < 2.5f / 2.75f) return 7.5625f * (t - 2.25f / 2.75f) * (t - 2.25f / 2.75f) + 0.9375f;
    return 7.5625f * (t - 2.625f / 2.75f) * (t - 2.625f / 2.75f) + 0.984375f;
}

struct EaseCase {
    Ease ease;
    std::function<float(float)> formula;
};

TEST(EaseTest, EveryNamedEaseMatchesItsFormulaAtKeyPoints) {
    const float s = 1.70158f;
    const EaseCase cases[] = {
        {Ease::Linear, [](float t) { return t; }},
        {Ease::InQuad, [](float t) { return t * t; }},
        {Ease::OutQuad, [](float t) { return 1 - (1 - t) * (1 - t); }},
        {Ease::InOutQuad, [](float t) { return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2; }},
        {Ease::InCubic, [](float t) { return t * t * t; }},
        {Ease::OutCubic, [](float t) { return 1 - std::pow(1 - t, 3.f); }},
        {Ease::InOutCubic,
         [](float t) { return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2; }},
        {Ease::InSine, [](float t) { return 1 - std::cos(t * kPi / 2); }},
        {Ease::OutSine, [](float t) { return std::sin(t * kPi / 2); }},
        {Ease::InOutSine, [](float t) { return -(std::cos(kPi * t) - 1) / 2; }},
        {Ease::InBack, [s](float t) { return (s + 1) * t * t * t - s * t * t; }},
        {Ease::OutBack,
         [s](float t) { return 1 + (s + 1) * std::pow(t - 1, 3.f) + s * std::pow(t - 1, 2.f); }},
        {Ease::OutBounce, bounceOut},
        {Ease::InBounce, [](float t) { return 1 - bounceOut(1 - t); }},
        {Ease::InOutBounce,
         [](float t) { return t < 0.5f ? (1 - bounceOut(1 - 2 * t)) / 2 : (1 + bounceOut(2 * t - 1)) / 2; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(easeName(c.ease)));
        // Near 0 this comparison leaves almost no room, so an ease has to start at practically
        // exact zero. The points between allow 1e-5, since the formulas here may round
        // differently.
        EXPECT_FLOAT_EQ(evaluateEase(c.ease, 0), 0);
        EXPECT_FLOAT_EQ(evaluateEase(c.ease, 1), 1);
        for (float t : {0.1f, 0.25f, 0.3f, 0.5f, 0.7f, 0.75f, 0.9f})
            EXPECT_NEAR(evaluateEase(c.ease, t), c.formula(t), 1e-5f) << "at " << t;
    }
}

TEST(EaseTest, KnownValuesPinTheCurvesShapes) {
    // 1 - 0.5 * 0.5 = 0.75; the next line is the first half's 2 * 0.25 * 0.25 = 0.125.
    EXPECT_FLOAT_EQ(evaluateEase(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(evaluateEase(Ease::InOutQuad, 0.25f), 0.125f);
    EXPECT_FLOAT_EQ(evaluateEase(Ease::InOutCubic, 0.5f), 0.5f);
    // At 0.2 the formula gives 2.70158 * 0.008 - 1.70158 * 0.04, about -0.046. OutBack is its
    // mirror image, so at 0.8 it stands at about 1.046.
    EXPECT_LT(evaluateEase(Ease::InBack, 0.2f), 0);                   // pulls back before it goes
    EXPECT_GT(evaluateEase(Ease::OutBack, 0.8f), 1);                  // overshoots before it settles
    EXPECT_NEAR(evaluateEase(Ease::OutBounce, 1 / 2.75f), 1, 1e-5f);  // first touch of the floor
}

TEST(EaseTest, TheDefaultEaseIsOutQuad) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRejected) {
    // Walking the values as integers relies on the enumerators running from 0 up to Count without
    // gaps.
    for (int i = 0; i < int(Ease::Count); ++i) EXPECT_EQ(easeFromName(easeName(Ease(i))), Ease(i));
    EXPECT_EQ(easeFromName("InOutQuad"), Ease::InOutQuad);
    // The lookup minds upper and lower case, and a name it doesn't know comes back as an empty
    // optional rather than as some default ease.
    EXPECT_FALSE(easeFromName("inoutquad").has_value());
    EXPECT_FALSE(easeFromName("").has_value());
}

}  // namespace
}  // namespace engine
