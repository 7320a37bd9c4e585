/*
 * Swaps the mesh shown for a fruit object when its skin changes. The manager's refresh calls
 * RefreshModifier, which reads the fruit kind and golden state back and searches the entries for
 * that pair. Only the mesh of the renderer is written; its colour is left to other modifiers.
 */
#include "game/production/fruit_skin_mesh_modifier.h"

#include "engine/assets/field_list.h"
#include "engine/assets/enum_names.h"
#include "engine/assets/record_ref.h"
#include "engine/assets/record_types.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/object/game_object.h"

#include "game/production/fruit_skin_manager.h"

namespace game {

void FruitSkinMeshModifier::RefreshModifier() {
    FruitSkinManager* manager = skinManager();
    if (!manager) return;
    // An authored renderer is kept; the lookup runs only while the handle is empty.
    if (!_meshFilter) _meshFilter = getComponent<engine::MeshRenderer>();
    for (const FruitSkinMeshData& data : _skinsMaterialData) {
        if (data.fruitId != manager->CurFruitId() || data.goldenObjState != manager->CurGoldenObjState())
            continue;
        // Without a renderer the match has no effect, and the search still ends here.
        if (engine::MeshRenderer* renderer = _meshFilter.get()) renderer->mesh = data.mesh;
        return;
    }
}

void FruitSkinMeshData::bindFields(engine::FieldBinder<FruitSkinMeshData>& fields) {
    fields.field("fruitId", &FruitSkinMeshData::fruitId)
        .field("goldenObjState", &FruitSkinMeshData::goldenObjState)
        .field("mesh", &FruitSkinMeshData::mesh);
}

void FruitSkinMeshModifier::bindFields(engine::FieldBinder<FruitSkinMeshModifier>& fields) {
    fields.field("_meshFilter", &FruitSkinMeshModifier::_meshFilter)
        .field("_skinsMaterialData", &FruitSkinMeshModifier::_skinsMaterialData);
}

}  // namespace game
