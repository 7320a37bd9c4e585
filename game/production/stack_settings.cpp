#include "game/production/stack_settings.h"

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

}  // namespace game
