/*
 * Hands the string to the draw list with an upright pixel box, and binds the text's data fields.
 */
#include "engine/ui/text.h"
#include "engine/assets/field_list.h"
#include "engine/assets/enum_names.h"
#include "engine/component_registry/handle_codec.h"

#include <algorithm>

namespace engine {

void Text::draw(DrawList2D& list, const Vec2 corners[4], Color color, float pixelsPerUnit) const {
    if (_text.empty()) return;
    // addText takes only two corners, so a rotated rectangle is reduced to the bounds around its
    // four corners.
    Vec2 lo = corners[0], hi = corners[0];
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, corners[i]);
        hi = glm::max(hi, corners[i]);
    }
    // Canvas units become pixels here: size 14 at 2 pixels per unit is drawn at 28.
    list.addText(_text, lo, hi, fontSize * pixelsPerUnit, color, align, font);
}

void Text::bindFields(FieldBinder<Text>& fields) {
    bindGraphicFields(fields);
    fields.property("text", &Text::text, &Text::setText).field("fontSize", &Text::fontSize)
        .field("font", &Text::font)
        .field("align", &Text::align);
}

}  // namespace engine
