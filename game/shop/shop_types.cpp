/*
 * Gives the shop's components and record structs their names for scene files and ties each field
 * name to the member it fills. The quoted names are a contract with the scene data: a member can
 * be renamed freely as long as its string stays. A member without a line here keeps its class
 * default until code sets it. The offer timer is not among these types; registerShopTimerTypes()
 * registers it.
 */
#include "game/shop/shop_types.h"

#include "engine/assets/record_types.h"
#include "engine/component_registry/component_registry.h"
#include "game/shop/bundle_pack_shop_obj.h"
#include "game/shop/daily_chance_packs_controller.h"
#include "game/shop/chest_3d.h"
#include "game/shop/chest_open_anim.h"
#include "game/shop/iap_chest.h"
#include "game/shop/iap_chest_item.h"
#include "game/shop/iap_chest_panel.h"
#include "game/shop/iap_chest_open_panel.h"
#include "game/shop/iap_shop_obj.h"
#include "game/shop/iap_shop_panel.h"
#include "game/shop/once_only_offers.h"
#include "game/shop/remove_ads_pop_up.h"
#include "game/shop/star_pack.h"

namespace game {

// Has to run before a scene that names these types is read.
void registerShopComponents() {
    engine::registerComponent<IAP_ChestItem>("IAP_ChestItem")
        .field("_resourceUI", &IAP_ChestItem::_resourceUI)
        .field("_managerCardUI", &IAP_ChestItem::_managerCardUI)
        .field("_resourceIcon", &IAP_ChestItem::_resourceIcon)
        .field("_managerCardBackground", &IAP_ChestItem::_managerCardBackground)
        .field("_managerCardIcon", &IAP_ChestItem::_managerCardIcon)
        .field("_amountText", &IAP_ChestItem::_amountText);
    // Registered by name alone, so a scene can place the component but has no field of it to set.
    engine::registerComponent<ChestOpenAnim>("ChestOpenAnim");
    engine::registerComponent<IAP_ChestOpenPanel>("IAP_ChestOpenPanel")
        .field("_title", &IAP_ChestOpenPanel::_title)
        .field("_chestIcon", &IAP_ChestOpenPanel::_chestIcon)
        .field("_nextText", &IAP_ChestOpenPanel::_nextText)
        .field("_chestItemsParent", &IAP_ChestOpenPanel::_chestItemsParent)
        .field("_chestItem_PRF", &IAP_ChestOpenPanel::_chestItem_PRF)
        .field("_chestOpenParticle", &IAP_ChestOpenPanel::_chestOpenParticle);
    // _offerId and _priceText belong to the base IAP_ShopObj, which is abstract and has no entry
    // of its own, so each offer type lists them again. _button is left out because the first frame
    // finds it among the children.
    engine::registerComponent<GemShopObj>("GemShopObj")
        .field("_offerId", &GemShopObj::_offerId)
        .field("_priceText", &GemShopObj::_priceText)
        .field("_gemAmount", &GemShopObj::_gemAmount)
        .field("_amountText", &GemShopObj::_amountText);
    // The scene should give each offer its own _offerId. The class default is GemPack1, and an
    // offer left at it would share that pack's record: taking the pack would then make this offer
    // repeat its grant at the next launch.
    engine::registerComponent<ForeverX2ProfitShopObj>("ForeverX2ProfitShopObj")
        .field("_offerId", &ForeverX2ProfitShopObj::_offerId)
        .field("_priceText", &ForeverX2ProfitShopObj::_priceText);
    // The ad manager is no scene field; hookAdManager() finds it at run time.
    engine::registerComponent<RemoveAdsShopObj>("RemoveAdsShopObj")
        .field("_offerId", &RemoveAdsShopObj::_offerId)
        .field("_priceText", &RemoveAdsShopObj::_priceText);
    // isManagerCard, managerTier and resourceId are the same three values ItemIcon() takes; there
    // the tier counts only for manager cards and the resource only for everything else.
    engine::registerStruct<BundlePackResourceData>("BundlePackResourceData")
        .field("isRemoveAds", &BundlePackResourceData::isRemoveAds)
        .field("isManagerCard", &BundlePackResourceData::isManagerCard)
        .field("managerTier", &BundlePackResourceData::managerTier)
        .field("resourceId", &BundlePackResourceData::resourceId)
        .field("amount", &BundlePackResourceData::amount);
    engine::registerComponent<BundlePackShopObj>("BundlePackShopObj")
        .field("_offerId", &BundlePackShopObj::_offerId)
        .field("_priceText", &BundlePackShopObj::_priceText)
        .field("_removeAdsIcon", &BundlePackShopObj::_removeAdsIcon)
        .field("_bundlePackResource_PRF", &BundlePackShopObj::_bundlePackResource_PRF)
        .field("_resourcesParent", &BundlePackShopObj::_resourcesParent)
        .field("_toggleButton", &BundlePackShopObj::_toggleButton)
        .field("_resourcesData", &BundlePackShopObj::_resourcesData);
    engine::registerComponent<DailyChancePacksController>("DailyChancePacksController")
        .field("_requiredRoomId", &DailyChancePacksController::_requiredRoomId);
    // interCountToShow starts at 1, so an entry left at the default 0 never opens the pop-up for a
    // fresh counter. An entry with 5 and 30 and a discounted offer opens after the fifth
    // interstitial and reads "30% Discount!".
    engine::registerStruct<RemoveAdsOfferData>("RemoveAdsOfferData")
        .field("interCountToShow", &RemoveAdsOfferData::interCountToShow)
        .field("offerId", &RemoveAdsOfferData::offerId)
        .field("discountAmount", &RemoveAdsOfferData::discountAmount);
    // Entries of _removeAdsOffers are searched in order and the first match wins, so of two with
    // the same interCountToShow the later one is never shown. The counter and the current offer
    // are run-time state and have no field here.
    engine::registerComponent<RemoveAdsPopUp>("RemoveAdsPopUp")
        .field("_discountText", &RemoveAdsPopUp::_discountText)
        .field("_purchaseButton", &RemoveAdsPopUp::_purchaseButton)
        .field("_noThanksButton", &RemoveAdsPopUp::_noThanksButton)
        .field("_removeAdsOffers", &RemoveAdsPopUp::_removeAdsOffers);
    engine::registerComponent<StarPack>("StarPack")
        .field("_normalButtonImage", &StarPack::_normalButtonImage)
        .field("_grayoutButtonImage", &StarPack::_grayoutButtonImage)
        .field("_buyButton", &StarPack::_buyButton)
        .field("_costIcon", &StarPack::_costIcon)
        .field("_costText", &StarPack::_costText)
        .field("_starAmountText", &StarPack::_starAmountText)
        .field("_costAmount", &StarPack::_costAmount)
        .field("_starAmount", &StarPack::_starAmount);
    // With _closeButton left empty, the panel's onCreate() skips the wiring and the panel still
    // works, but has no close button of its own.
    engine::registerComponent<IAP_ShopPanel>("IAP_ShopPanel").field("_closeButton", &IAP_ShopPanel::_closeButton);
    // It needs no fields: the panel comes from IAP_ShopPanel::Ins() and the button from the
    // component's own object. It must therefore sit on the object that holds the engine::Button,
    // as children are not searched.
    engine::registerComponent<IAP_ShopPanelOpenButton>("IAP_ShopPanelOpenButton");
    engine::registerComponent<IAP_Chest>("IAP_Chest")
        .field("_chestSO", &IAP_Chest::_chestSO)
        .field("_adIcon", &IAP_Chest::_adIcon)
        .field("_normalButtonImage", &IAP_Chest::_normalButtonImage)
        .field("_grayoutButtonImage", &IAP_Chest::_grayoutButtonImage)
        .field("_titleText", &IAP_Chest::_titleText)
        .field("_chestIcon", &IAP_Chest::_chestIcon)
        .field("_buyButton", &IAP_Chest::_buyButton)
        .field("_costIcon", &IAP_Chest::_costIcon)
        .field("_costText", &IAP_Chest::_costText)
        .field("timer", &IAP_Chest::timer);
    // _curChest is left out on purpose of the scene data: the chest is passed to ShowChest() at
    // run time. The two button images are plain strings, unlike the handles to objects in the
    // scene and the template reference _chestResource_PRF.
    engine::registerComponent<IAP_ChestPanel>("IAP_ChestPanel")
        .field("_normalButtonImage", &IAP_ChestPanel::_normalButtonImage)
        .field("_grayoutButtonImage", &IAP_ChestPanel::_grayoutButtonImage)
        .field("_closeButton", &IAP_ChestPanel::_closeButton)
        .field("_buyButton", &IAP_ChestPanel::_buyButton)
        .field("_chestIcon", &IAP_ChestPanel::_chestIcon)
        .field("_costIcon", &IAP_ChestPanel::_costIcon)
        .field("_costAmountText", &IAP_ChestPanel::_costAmountText)
        .field("_titleText", &IAP_ChestPanel::_titleText)
        .field("_chestResource_PRF", &IAP_ChestPanel::_chestResource_PRF)
        .field("_resourcesParent", &IAP_ChestPanel::_resourcesParent)
        .field("_timerParent", &IAP_ChestPanel::_timerParent)
        .field("_timerText", &IAP_ChestPanel::_timerText);
    engine::registerComponent<Chest3D>("Chest3D")
        .field("_saveId", &Chest3D::_saveId)
        .field("_chestIcon", &Chest3D::_chestIcon)
        .field("_items", &Chest3D::_items)
        .field("chestCenter", &Chest3D::chestCenter);
}

}  // namespace game
