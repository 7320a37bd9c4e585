#include "engine/ui/text.h"

#include <algorithm>

namespace engine {

void Text::draw(DrawList2D& list, const Vec2 corners[4], Color color, float pixelsPerUnit) const {
    if (_text.empty()) return;
    Vec2 lo = corners[0], hi = corners[0];
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, corners[i]);
        hi = glm::max(hi, corners[i]);
    }
    list.addText(_text, lo, hi, fontSize * pixelsPerUnit, color, align, font);
}

}  // namespace engine
