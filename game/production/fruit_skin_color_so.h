#pragma once
// Asset record of the colours of fruit looks: one colour per fruit kind and golden state,
// read by the particle modifier for its particles' start colour.

#include "engine/assets/field_binder.h"
#include "engine/math/math.h"
#include "game/ids/fruit_skin_id.h"

#include <string_view>
#include <vector>

namespace game {

struct FruitSkinColorData {
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<FruitSkinColorData>& fields);
    FruitSkinId fruitId = FruitSkinId::Strawberry;
    GoldenObjState goldenObjState = GoldenObjState::Basic;
    engine::Color color = engine::Color::white();
};

class FruitSkinColorSO {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<FruitSkinColorSO>& fields);
    static constexpr std::string_view TypeName = "FruitSkinColorSO";

    std::vector<FruitSkinColorData> _skinsColorData;

    // The first entry matching both, or null (logged).
    const FruitSkinColorData* GetFruitSkinColorData(FruitSkinId fruitId, GoldenObjState goldenObjState) const;
};

}  // namespace game
