#include "game/production/fruit_skin_activation_modifier.h"

#include "engine/object/game_object.h"
#include "game/production/fruit_skin_manager.h"

namespace game {

void FruitSkinActivationModifier::RefreshModifier() {
    FruitSkinManager* manager = skinManager();
    if (!manager) return;
    if (!_collected) {
        _collected = true;
        if (_fruitSkinObjs.empty())
            for (FruitSkinObj* obj :
                 gameObject().getComponentsInChildren<FruitSkinObj>(engine::IncludeInactive::Yes))
                _fruitSkinObjs.emplace_back(obj);
    }
    for (const auto& handle : _fruitSkinObjs)
        if (FruitSkinObj* obj = handle.get())
            obj->gameObject().setActive(obj->fruitId() == manager->CurFruitId() &&
                                        obj->goldenObjState() == manager->CurGoldenObjState());
}

}  // namespace game
