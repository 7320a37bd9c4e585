#include "game/production/fruit_skin_mesh_modifier.h"

#include "engine/object/game_object.h"

#include "game/production/fruit_skin_manager.h"

namespace game {

void FruitSkinMeshModifier::RefreshModifier() {
    FruitSkinManager* manager = skinManager();
    if (!manager) return;
    if (!_meshFilter) _meshFilter = getComponent<engine::MeshRenderer>();
    for (const FruitSkinMeshData& data : _skinsMaterialData) {
        if (data.fruitId != manager->CurFruitId() || data.goldenObjState != manager->CurGoldenObjState())
            continue;
        if (engine::MeshRenderer* renderer = _meshFilter.get()) renderer->mesh = data.mesh;
        return;
    }
}

}  // namespace game
