/*
 * Turns linear progress into eased progress with one switch over the curve, and converts curves to
 * and from names through one table. Apart from InOutSine, the in-out curves split at t = 0.5: each
 * half runs at doubled progress and fills half of the range. The bounce curves all come from
 * outBounce, mirrored for the way in. No state is kept, so a result depends on the arguments
 * alone.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas joined end to end: the first rises from 0 to 1, the later ones dip from 1 to
// 0.75, 0.9375 and 0.984375 and return. At t = 0.5 the second applies: t becomes about -0.045 and
// the result is about 0.766.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float pow3(float v) {
    return v * v * v;
}

// Indexed by the enum's value, so the order must match Ease exactly. The size follows Ease::Count:
// a name left out at the end still compiles and becomes an empty string.
constexpr std::array<std::string_view, size_t(Ease::Count)> kNames = {
    "Linear",    "InSine",    "OutSine",    "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",  "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart", "InExpo",
    "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",      "InOutCirc", "InBack",     "OutBack",
    "InOutBack", "InElastic", "OutElastic", "InOutElastic", "InBounce",  "OutBounce",  "InOutBounce"};

}  // namespace

float evaluateEase(Ease ease, float t) {
    // The ends are returned exactly because some formulas only come near them: InExpo at 0 would
    // give 2^-10, about 0.001. Past this point t is inside (0, 1), which also keeps the circular
    // curves' square roots off negative numbers.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - pow3(1 - t);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - pow3(2 - 2 * t) / 2;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(2 - 2 * t, 4.f) / 2;
        case Ease::InExpo:
            return std::pow(2.f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
        case Ease::InBack:
            // Dips below 0 before it rises: at t = 0.5 it gives about -0.088.
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack:
            return 1 + (kBack + 1) * pow3(t - 1) + kBack * (t - 1) * (t - 1);
        case Ease::InOutBack:
            return t < 0.5f
                       ? (4 * t * t * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                       : ((2 * t - 2) * (2 * t - 2) * ((kBackInOut + 1) * (2 * t - 2) + kBackInOut) + 2) / 2;
        case Ease::InElastic:
            return -std::pow(2.f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
        case Ease::OutElastic:
            return std::pow(2.f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
        case Ease::InOutElastic: {
            // Both halves share this sine. At t = 0.5 it is -1, so either formula gives 0.5 and
            // the curve has no jump there.
            float s = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
            return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * s) / 2 : std::pow(2.f, -20 * t + 10) * s / 2 + 1;
        }
        case Ease::InBounce:
            return 1 - outBounce(1 - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
        case Ease::Count:
            break;
    }
    return t;
}

std::string_view easeName(Ease ease) {
    // Ease::Count and larger values have no table entry; they are named "Linear", just as
    // evaluateEase returns t unchanged for them.
    return ease < Ease::Count ? kNames[size_t(ease)] : "Linear";
}

// Exact, case-sensitive match; an unknown name gives nullopt, so the caller picks the fallback.
std::optional<Ease> easeFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return Ease(i);
    return std::nullopt;
}

}  // namespace engine
