#include "game/spawners/float_curve.h"

namespace game {

float FloatCurve::Evaluate(float time) const {
    if (keys.empty()) return 1.f;
    if (time <= keys.front().x) return keys.front().y;
    for (size_t i = 1; i < keys.size(); ++i) {
        const engine::Vec2 a = keys[i - 1], b = keys[i];
        if (time <= b.x) return b.x > a.x ? engine::lerp(a.y, b.y, (time - a.x) / (b.x - a.x)) : b.y;
    }
    return keys.back().y;
}

}  // namespace game
