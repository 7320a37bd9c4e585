/*
 * Turns an image's rectangle, aspect setting and fill settings into one polygon for the draw list.
 * The target box is settled first, then the fill is worked out in unit-square coordinates and
 * mapped onto that box. Field binding exposes the same settings to data.
 */
#include "engine/ui/image.h"

#include "engine/assets/field_list.h"
#include "engine/assets/enum_names.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/assets/asset_file_path.h"
#include "engine/render/draw_list_2d.h"

namespace engine {

void Image::setFillAmount(float amount) {
    _fillAmount = clamp01(amount);
}

void Image::draw(DrawList2D& list, const Vec2 corners[4], Color color, float) const {
    Vec2 box[4] = {corners[0], corners[1], corners[2], corners[3]};
    if (preserveAspect && spriteSize.x > 0 && spriteSize.y > 0) {
        // Shrink the rectangle along one side, about its centre, to the sprite's aspect.
        float width = glm::length(corners[1] - corners[0]), height = glm::length(corners[3] - corners[0]);
        // A collapsed rectangle has no aspect to compare, and the divisions below need both sides
        // non-zero.
        if (width > 0 && height > 0) {
            float want = spriteSize.x / spriteSize.y;
            Vec2 uv0{0, 0}, uv1{1, 1};
            if (width / height > want) {
                // Too wide: a 200 by 100 rectangle with a square sprite gives keep = 0.5, so u
                // runs from 0.25 to 0.75.
                float keep = want * height / width;
                uv0.x = 0.5f - keep * 0.5f, uv1.x = 0.5f + keep * 0.5f;
            } else {
                float keep = width / (want * height);
                uv0.y = 0.5f - keep * 0.5f, uv1.y = 0.5f + keep * 0.5f;
            }
            // The box is cut from the original corners by interpolation, so it keeps any rotation
            // they have.
            box[0] = pointInQuad(corners, uv0), box[1] = pointInQuad(corners, {uv1.x, uv0.y});
            box[2] = pointInQuad(corners, uv1), box[3] = pointInQuad(corners, {uv0.x, uv1.y});
        }
    }
    Vec2 uvs[kMaxFillPoints];
    // These points serve twice, for position and as the uvs passed on, so a partial fill crops the
    // sprite instead of squeezing it. A fill of 0 gives no points.
    int n = fillPolygon(fillMethod, fillOrigin, fillClockwise, _fillAmount, uvs);
    Vec2 points[kMaxFillPoints];
    for (int i = 0; i < n; ++i) points[i] = pointInQuad(box, uvs[i]);
    list.addFan(points, uvs, n, color, sprite);
}

// The fill amount is bound through its setter, so 1.5 in data becomes 1.
void Image::bindFields(FieldBinder<Image>& fields) {
    bindGraphicFields(fields);
    // The sprite is a plain string on the image; as a sprite path the data check finds missing files.
    fields.property("sprite", [](const Image& image) { return SpritePath{image.sprite}; },
                    [](Image& image, SpritePath path) { image.sprite = std::move(path.path); })
        .field("spriteSize", &Image::spriteSize)
        .field("preserveAspect", &Image::preserveAspect)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .property("fillAmount", &Image::fillAmount, &Image::setFillAmount);
}

}  // namespace engine
