#pragma once
// A curve authored as [time, value] keys in ascending time, interpolated linearly between keys
// and held flat before the first and after the last. A curve without keys reads 1 everywhere.

#include "engine/assets/field_binder.h"
#include "engine/math/math.h"

#include <vector>

namespace game {

struct FloatCurve {
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<FloatCurve>& fields);
    std::vector<engine::Vec2> keys;  // (time, value)

    float Evaluate(float time) const;

    static FloatCurve constant(float value) { return {{{0.f, value}, {1.f, value}}}; }
    static FloatCurve linear01() { return {{{0.f, 0.f}, {1.f, 1.f}}}; }
};

}  // namespace game
