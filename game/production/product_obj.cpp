#include "game/production/product_obj.h"

#include "engine/object/game_object.h"

#include "game/production/fruit_skin_manager.h"

namespace game {

FruitSkinManager* ProductObj::SkinManager() const {
    return _skinManager.get();
}

void ProductObj::onCreate() {
    if (!_skinManager) _skinManager = getComponent<FruitSkinManager>();
}

}  // namespace game
