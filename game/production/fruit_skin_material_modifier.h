#pragma once
// Gives the renderer the material (its colour) of the first entry matching both the fruit
// kind and the golden state; no match leaves the renderer as it is.

#include "engine/assets/field_binder.h"
#include "engine/math/math.h"
#include "engine/object/handle.h"
#include "engine/render/mesh_renderer.h"
#include "game/ids/fruit_skin_id.h"
#include "game/production/fruit_skin_modifier.h"

#include <vector>

namespace game {

struct FruitSkinMaterialData {
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<FruitSkinMaterialData>& fields);
    FruitSkinId fruitId = FruitSkinId::Strawberry;
    GoldenObjState goldenObjState = GoldenObjState::Basic;
    engine::Color material = engine::Color::white();
};

class FruitSkinMaterialModifier : public FruitSkinModifier {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<FruitSkinMaterialModifier>& fields);
    engine::Handle<engine::MeshRenderer> _meshRenderer;  // the renderer on this object when not authored
    std::vector<FruitSkinMaterialData> _skinsMaterialData;

    void RefreshModifier() override;
    engine::Color GetCurMat() const { return _curMat; }
    engine::MeshRenderer* GetRenderer();

private:
    engine::Color _curMat = engine::Color::white();
};

}  // namespace game
