/*
 * Holds one fruit kind and one golden state for an object and pushes changes to the skin modifiers
 * beside it. Modifiers get no arguments: they read the values back from the manager, so a setter
 * stores first and refreshes after. The list of modifiers is gathered once, by the first refresh
 * or the first typed lookup, whichever comes sooner.
 */
#include "game/production/fruit_skin_manager.h"

#include "engine/assets/field_list.h"
#include "engine/assets/enum_names.h"
#include "engine/assets/record_ref.h"
#include "engine/assets/record_types.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"

#include <string>

namespace game {

void FruitSkinManager::onCreate() {
    RefreshSkin();
}

// Both values are stored before the single refresh, so no modifier is run with the new fruit and
// the old golden state.
void FruitSkinManager::SetSkin(FruitSkinId fruitId, GoldenObjState goldenObjState) {
    _curFruitId = fruitId;
    _curGoldenObjState = goldenObjState;
    RefreshSkin();
}

// With refresh false the modifiers keep the old look until some later call refreshes them.
void FruitSkinManager::SetFruitId(FruitSkinId fruitId, bool refresh) {
    _curFruitId = fruitId;
    if (refresh) RefreshSkin();
}

void FruitSkinManager::SetGoldenState(GoldenObjState goldenObjState, bool refresh) {
    _curGoldenObjState = goldenObjState;
    if (refresh) RefreshSkin();
}

void FruitSkinManager::RefreshSkin() {
    collectModifiers();
    if (engine::ParticleBurst* spark = _goldSpark.get()) {
        if (!IsGold())
            spark->stop();
        else if (!spark->isPlaying())
            spark->play();
    }
    for (const auto& handle : _skinModifiers)
        if (FruitSkinModifier* modifier = handle.get()) modifier->RefreshModifier();
}

void FruitSkinManager::ResetObj() {
    PoolObj::ResetObj();
    SetGoldenState(GoldenObjState::Basic);
}

void FruitSkinManager::collectModifiers() {
    if (_collected) return;
    // Set even when nothing is found; modifiers added to the object later are not picked up.
    _collected = true;
    std::vector<FruitSkinModifier*> found;
    gameObject().getComponents(found);
    for (FruitSkinModifier* modifier : found) _skinModifiers.emplace_back(modifier);
}

void FruitSkinManager::logModifierMissing(std::string_view typeName) const {
    engine::log::error("FruitSkinModifier of type " + std::string(typeName) + " not found", name());
}

void FruitSkinManager::bindFields(engine::FieldBinder<FruitSkinManager>& fields) {
    fields.field("_goldSpark", &FruitSkinManager::_goldSpark)
        .field("_curFruitId", &FruitSkinManager::_curFruitId)
        .field("_curGoldenObjState", &FruitSkinManager::_curGoldenObjState);
}

}  // namespace game
