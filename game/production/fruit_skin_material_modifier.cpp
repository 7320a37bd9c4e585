/*
 * Picks a colour for the current skin from a list of entries and writes it to the mesh renderer.
 * The manager's refresh calls RefreshModifier, which reads the fruit kind and golden state back
 * from that manager. Both manager and renderer are looked up on demand, so neither has to be set
 * beforehand.
 */
#include "game/production/fruit_skin_material_modifier.h"

#include "engine/assets/field_list.h"
#include "engine/assets/enum_names.h"
#include "engine/assets/record_ref.h"
#include "engine/assets/record_types.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/object/game_object.h"

#include "game/production/fruit_skin_manager.h"

namespace game {

engine::MeshRenderer* FruitSkinMaterialModifier::GetRenderer() {
    if (!_meshRenderer) _meshRenderer = getComponent<engine::MeshRenderer>();
    return _meshRenderer.get();
}

void FruitSkinMaterialModifier::RefreshModifier() {
    FruitSkinManager* manager = skinManager();
    if (!manager) return;
    for (const FruitSkinMaterialData& data : _skinsMaterialData) {
        // Both keys must match: a golden strawberry passes over a basic strawberry entry and takes
        // the golden one.
        if (data.fruitId != manager->CurFruitId() || data.goldenObjState != manager->CurGoldenObjState())
            continue;
        // Remembered before the renderer is looked for, so GetCurMat follows the skin even on an
        // object without one.
        _curMat = data.material;
        if (engine::MeshRenderer* renderer = GetRenderer()) renderer->color = data.material;
        // Stopping here makes the first of several equal entries count.
        return;
    }
}

void FruitSkinMaterialData::bindFields(engine::FieldBinder<FruitSkinMaterialData>& fields) {
    fields.field("fruitId", &FruitSkinMaterialData::fruitId)
        .field("goldenObjState", &FruitSkinMaterialData::goldenObjState)
        .field("material", &FruitSkinMaterialData::material);
}

void FruitSkinMaterialModifier::bindFields(engine::FieldBinder<FruitSkinMaterialModifier>& fields) {
    fields.field("_meshRenderer", &FruitSkinMaterialModifier::_meshRenderer)
        .field("_skinsMaterialData", &FruitSkinMaterialModifier::_skinsMaterialData);
}

}  // namespace game
