#include "game/production/fruit_skin_color_so.h"

#include "engine/log/log.h"
#include "engine/log/text_format.h"

namespace game {

const FruitSkinColorData* FruitSkinColorSO::GetFruitSkinColorData(FruitSkinId fruitId,
                                                                  GoldenObjState goldenObjState) const {
    for (const FruitSkinColorData& data : _skinsColorData)
        if (data.fruitId == fruitId && data.goldenObjState == goldenObjState) return &data;
    engine::log::error(engine::formatText("{0}:{1} {2} not found", fruitSkinIdName(fruitId),
                                          goldenObjStateName(goldenObjState), "FruitSkinColorData"));
    return nullptr;
}

}  // namespace game
