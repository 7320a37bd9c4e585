#pragma once
// Named easing curves: each maps progress t in [0, 1] to an eased progress (0 -> 0, 1 -> 1).
// Back and elastic curves leave [0, 1] on the way. kDefaultEase is what a tween gets unless told
// otherwise; sequences run their timeline linearly by default.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Count
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

float evaluateEase(Ease ease, float t);

// "InOutQuad" <-> Ease::InOutQuad, for authored data.
std::string_view easeName(Ease ease);
std::optional<Ease> easeFromName(std::string_view name);

}  // namespace engine
