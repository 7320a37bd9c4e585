#pragma once
// Gives the renderer the mesh of the first entry matching both the fruit kind and the golden
// state; no match leaves the mesh as it is.

#include "engine/assets/field_binder.h"
#include "engine/object/handle.h"
#include "engine/render/mesh_renderer.h"
#include "game/ids/fruit_skin_id.h"
#include "game/production/fruit_skin_modifier.h"

#include <vector>

namespace game {

struct FruitSkinMeshData {
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<FruitSkinMeshData>& fields);
    FruitSkinId fruitId = FruitSkinId::Strawberry;
    GoldenObjState goldenObjState = GoldenObjState::Basic;
    engine::MeshKind mesh = engine::MeshKind::Sphere;
};

class FruitSkinMeshModifier : public FruitSkinModifier {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<FruitSkinMeshModifier>& fields);
    engine::Handle<engine::MeshRenderer> _meshFilter;  // the renderer on this object when not authored
    std::vector<FruitSkinMeshData> _skinsMaterialData;

    void RefreshModifier() override;
};

}  // namespace game
