#include "game/production/product_obj.h"

#include "engine/assets/field_list.h"
#include "engine/assets/enum_names.h"
#include "engine/assets/record_ref.h"
#include "engine/assets/record_types.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/object/game_object.h"

#include "game/production/fruit_skin_manager.h"

namespace game {

FruitSkinManager* ProductObj::SkinManager() const {
    return _skinManager.get();
}

void ProductObj::onCreate() {
    if (!_skinManager) _skinManager = getComponent<FruitSkinManager>();
}

void ProductObj::bindFields(engine::FieldBinder<ProductObj>& fields) {
    fields.field("_productId", &ProductObj::_productId)
        .field("_skinManager", &ProductObj::_skinManager)
        .field("rotateCollect", &ProductObj::rotateCollect);
}

}  // namespace game
