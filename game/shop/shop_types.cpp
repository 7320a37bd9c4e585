#include "game/shop/shop_types.h"

#include "engine/component_registry/component_registry.h"
#include "game/shop/chest_3d.h"
#include "game/shop/chest_open_anim.h"
#include "game/shop/iap_chest_item.h"
#include "game/shop/iap_chest_open_panel.h"

namespace game {

void registerShopComponents() {
    engine::registerComponent<IAP_ChestItem>("IAP_ChestItem")
        .field("_resourceUI", &IAP_ChestItem::_resourceUI)
        .field("_managerCardUI", &IAP_ChestItem::_managerCardUI)
        .field("_resourceIcon", &IAP_ChestItem::_resourceIcon)
        .field("_managerCardBackground", &IAP_ChestItem::_managerCardBackground)
        .field("_managerCardIcon", &IAP_ChestItem::_managerCardIcon)
        .field("_amountText", &IAP_ChestItem::_amountText);
    engine::registerComponent<ChestOpenAnim>("ChestOpenAnim");
    engine::registerComponent<IAP_ChestOpenPanel>("IAP_ChestOpenPanel")
        .field("_title", &IAP_ChestOpenPanel::_title)
        .field("_chestIcon", &IAP_ChestOpenPanel::_chestIcon)
        .field("_nextText", &IAP_ChestOpenPanel::_nextText)
        .field("_chestItemsParent", &IAP_ChestOpenPanel::_chestItemsParent)
        .field("_chestItem_PRF", &IAP_ChestOpenPanel::_chestItem_PRF)
        .field("_chestOpenParticle", &IAP_ChestOpenPanel::_chestOpenParticle);
    engine::registerComponent<Chest3D>("Chest3D")
        .field("_saveId", &Chest3D::_saveId)
        .field("_chestIcon", &Chest3D::_chestIcon)
        .field("_items", &Chest3D::_items)
        .field("chestCenter", &Chest3D::chestCenter);
}

}  // namespace game
