#pragma once
// The deformable mesh of a soft body (the jelly string): blend-shape weights (0..100) and the
// texture offset of a named material property, as plain values a renderer reads. The headless
// build only keeps them.

#include "engine/assets/field_binder.h"
#include "engine/math/math.h"
#include "engine/object/component.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

class SkinnedMeshRenderer : public engine::Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<SkinnedMeshRenderer>& fields);
    std::vector<float> blendShapeWeights;  // grows to the highest index set
    std::string textureProperty = "_BaseMap";
    engine::Vec2 textureOffset{0, 0};

    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;
    // Sets the offset when `property` is the material's texture property; others are ignored.
    void SetTextureOffset(std::string_view property, engine::Vec2 offset);
};

}  // namespace game
