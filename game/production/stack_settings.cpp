#include "game/production/stack_settings.h"

#include "engine/assets/field_list.h"
#include "engine/assets/enum_names.h"
#include "engine/assets/record_ref.h"
#include "engine/assets/record_types.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/log/log.h"
#include "game/production/product_id_name.h"

#include <string>

namespace game {

const SkinSettings* ProductSettings::GetSkinSettings(FruitSkinId skinId) const {
    for (const SkinSettings& settings : stackSettingAr)
        if (settings.skinId == skinId) return &settings;
    return nullptr;
}

const SkinSettings* SkinStackSettings::GetSkinSettings(ProductId productId, FruitSkinId skinId) const {
    for (const ProductSettings& product : settingAr) {
        if (product.productId != productId) continue;
        if (const SkinSettings* settings = product.GetSkinSettings(skinId)) return settings;
        engine::log::error(
            "There is no FruitSkinId named " + std::string(fruitSkinIdName(skinId)) + " in collection.",
            name());
        return nullptr;
    }
    engine::log::error(
        "There is no ProductId named " + std::string(productIdName(productId)) + " in collection.", name());
    return nullptr;
}

void SkinSettings::bindFields(engine::FieldBinder<SkinSettings>& fields) {
    fields.field("skinId", &SkinSettings::skinId)
        .field("stackRotOffset", &SkinSettings::stackRotOffset)
        .field("stackPosOffset", &SkinSettings::stackPosOffset);
}

void ProductSettings::bindFields(engine::FieldBinder<ProductSettings>& fields) {
    fields.field("productId", &ProductSettings::productId)
        .field("stackSettingAr", &ProductSettings::stackSettingAr);
}

void SkinStackSettings::bindFields(engine::FieldBinder<SkinStackSettings>& fields) {
    fields.field("settingAr", &SkinStackSettings::settingAr);
}

}  // namespace game
