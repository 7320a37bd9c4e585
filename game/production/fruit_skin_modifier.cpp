/*
 * Finds the skin manager on the modifier's own object and keeps its handle, searching again
 * whenever that handle is empty.
 */
#include "game/production/fruit_skin_modifier.h"

#include "engine/object/game_object.h"

#include "game/production/fruit_skin_manager.h"

namespace game {

FruitSkinManager* FruitSkinModifier::skinManager() {
    if (!_skinManager) _skinManager = getComponent<FruitSkinManager>();
    return _skinManager.get();
}

}  // namespace game
