/*
 * Compares each look child with the manager's current skin and switches it on or off. The first
 * refresh that finds a manager settles the list, and later ones reuse it.
 */
#include "game/production/fruit_skin_activation_modifier.h"

#include "engine/assets/field_list.h"
#include "engine/assets/enum_names.h"
#include "engine/assets/record_ref.h"
#include "engine/assets/record_types.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/object/game_object.h"
#include "game/production/fruit_skin_manager.h"

namespace game {

void FruitSkinActivationModifier::RefreshModifier() {
    FruitSkinManager* manager = skinManager();
    if (!manager) return;
    // Set only once a manager exists. After that the children are not searched again, so looks
    // added later are not picked up.
    if (!_collected) {
        _collected = true;
        if (_fruitSkinObjs.empty())
            for (FruitSkinObj* obj :
                 gameObject().getComponentsInChildren<FruitSkinObj>(engine::IncludeInactive::Yes))
                _fruitSkinObjs.emplace_back(obj);
    }
    // Every live entry is set on each pass, so the old look goes off in the same refresh that
    // shows the new one.
    for (const auto& handle : _fruitSkinObjs)
        if (FruitSkinObj* obj = handle.get())
            obj->gameObject().setActive(obj->fruitId() == manager->CurFruitId() &&
                                        obj->goldenObjState() == manager->CurGoldenObjState());
}

void FruitSkinActivationModifier::bindFields(engine::FieldBinder<FruitSkinActivationModifier>& fields) {
    fields.field("_fruitSkinObjs", &FruitSkinActivationModifier::_fruitSkinObjs);
}

}  // namespace game
