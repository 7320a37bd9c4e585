/*
 * Looks up the colour entry for a fruit kind and golden state in an authored list, and binds both
 * the list and its entries to data.
 */
#include "game/production/fruit_skin_color_so.h"

#include "engine/assets/field_list.h"
#include "engine/assets/enum_names.h"
#include "engine/assets/record_ref.h"
#include "engine/assets/record_types.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/log/log.h"
#include "engine/log/text_format.h"

namespace game {

const FruitSkinColorData* FruitSkinColorSO::GetFruitSkinColorData(FruitSkinId fruitId,
                                                                  GoldenObjState goldenObjState) const {
    // Both keys must match and the first hit wins, so a later duplicate of a pair is not reached.
    // The returned pointer refers into the list and holds only while the list is unchanged.
    for (const FruitSkinColorData& data : _skinsColorData)
        if (data.fruitId == fruitId && data.goldenObjState == goldenObjState) return &data;
    engine::log::error(engine::formatText("{0}:{1} {2} not found", fruitSkinIdName(fruitId),
                                          goldenObjStateName(goldenObjState), "FruitSkinColorData"));
    // A missing pair is logged on each call and gives null, which callers must check for.
    return nullptr;
}

void FruitSkinColorData::bindFields(engine::FieldBinder<FruitSkinColorData>& fields) {
    fields.field("fruitId", &FruitSkinColorData::fruitId)
        .field("goldenObjState", &FruitSkinColorData::goldenObjState)
        .field("color", &FruitSkinColorData::color);
}

void FruitSkinColorSO::bindFields(engine::FieldBinder<FruitSkinColorSO>& fields) {
    fields.field("_skinsColorData", &FruitSkinColorSO::_skinsColorData);
}

}  // namespace game
