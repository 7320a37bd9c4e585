/*
 * Evaluates a keyed curve by walking to the first key at or after the given time.
 */
#include "game/spawners/float_curve.h"
#include "engine/assets/field_list.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/scene_files/template_ref.h"

namespace game {

float FloatCurve::Evaluate(float time) const {
    if (keys.empty()) return 1.f;
    if (time <= keys.front().x) return keys.front().y;
    for (size_t i = 1; i < keys.size(); ++i) {
        const engine::Vec2 a = keys[i - 1], b = keys[i];
        // Halfway between (0, 2) and (1, 4) this gives 3. Where two keys share a time, the earlier
        // one gives the value at that exact time.
        if (time <= b.x) return b.x > a.x ? engine::lerp(a.y, b.y, (time - a.x) / (b.x - a.x)) : b.y;
    }
    return keys.back().y;
}

void FloatCurve::bindFields(engine::FieldBinder<FloatCurve>& fields) {
    fields.field("keys", &FloatCurve::keys);
}

}  // namespace game
