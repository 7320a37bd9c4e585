#pragma once
// A sprite (or a flat colour) stretched over the object's rectangle, optionally filled part
// way: horizontally, vertically or radially around the centre.

#include "engine/assets/field_binder.h"
#include "engine/ui/fill_geometry.h"
#include "engine/ui/graphic.h"

#include <string>

namespace engine {

class Image : public Graphic {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<Image>& fields);
    std::string sprite;           // asset path; empty draws a flat colour
    Vec2 spriteSize{0, 0};        // native size in pixels when known: preferred size and aspect
    bool preserveAspect = false;  // fit the sprite's aspect inside the rectangle
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Bottom;
    bool fillClockwise = true;

    // 1 draws the whole image; less draws that fraction by the fill method.
    float fillAmount() const { return _fillAmount; }
    void setFillAmount(float amount);

    Vec2 preferredSize() const override { return spriteSize; }
    void draw(DrawList2D& list, const Vec2 corners[4], Color color, float pixelsPerUnit) const override;

private:
    float _fillAmount = 1;
};

}  // namespace engine
