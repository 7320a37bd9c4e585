#include "game/production/fruit_skin_material_modifier.h"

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
        if (data.fruitId != manager->CurFruitId() || data.goldenObjState != manager->CurGoldenObjState())
            continue;
        _curMat = data.material;
        if (engine::MeshRenderer* renderer = GetRenderer()) renderer->color = data.material;
        return;
    }
}

}  // namespace game
