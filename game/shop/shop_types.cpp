#include "game/shop/shop_types.h"

#include "engine/component_registry/component_registry.h"
#include "game/shop/chest_3d.h"
#include "game/shop/chest_open_anim.h"
#include "game/shop/iap_chest_item.h"
#include "game/shop/iap_chest_open_panel.h"
#include "game/shop/iap_shop_obj.h"
#include "game/shop/iap_shop_panel.h"
#include "game/shop/star_pack.h"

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
    using O = ShopOfferId;
    engine::registerEnum<ShopOfferId>("ShopOfferId", {{"RemoveAds", O::RemoveAds},
                                                      {"RemoveAdsDiscount30", O::RemoveAdsDiscount30},
                                                      {"RemoveAdsDiscount40", O::RemoveAdsDiscount40},
                                                      {"RemoveAdsDiscount50", O::RemoveAdsDiscount50},
                                                      {"RemoveAdsDiscount60", O::RemoveAdsDiscount60},
                                                      {"ForeverX2Profit", O::ForeverX2Profit},
                                                      {"StarterBundle", O::StarterBundle},
                                                      {"DailyChancePack1", O::DailyChancePack1},
                                                      {"DailyChancePack2", O::DailyChancePack2},
                                                      {"GemPack1", O::GemPack1},
                                                      {"GemPack2", O::GemPack2},
                                                      {"GemPack3", O::GemPack3},
                                                      {"GemPack4", O::GemPack4},
                                                      {"GemPack5", O::GemPack5}});
    engine::registerComponent<GemShopObj>("GemShopObj")
        .field("_offerId", &GemShopObj::_offerId)
        .field("_priceText", &GemShopObj::_priceText)
        .field("_gemAmount", &GemShopObj::_gemAmount)
        .field("_amountText", &GemShopObj::_amountText);
    engine::registerComponent<StarPack>("StarPack")
        .field("_normalButtonImage", &StarPack::_normalButtonImage)
        .field("_grayoutButtonImage", &StarPack::_grayoutButtonImage)
        .field("_buyButton", &StarPack::_buyButton)
        .field("_costIcon", &StarPack::_costIcon)
        .field("_costText", &StarPack::_costText)
        .field("_starAmountText", &StarPack::_starAmountText)
        .field("_costAmount", &StarPack::_costAmount)
        .field("_starAmount", &StarPack::_starAmount);
    engine::registerComponent<IAP_ShopPanel>("IAP_ShopPanel").field("_closeButton", &IAP_ShopPanel::_closeButton);
    engine::registerComponent<IAP_ShopPanelOpenButton>("IAP_ShopPanelOpenButton");
    engine::registerComponent<Chest3D>("Chest3D")
        .field("_saveId", &Chest3D::_saveId)
        .field("_chestIcon", &Chest3D::_chestIcon)
        .field("_items", &Chest3D::_items)
        .field("chestCenter", &Chest3D::chestCenter);
}

}  // namespace game
