/*
 * Builds one view per bundle item when the object is created and grants the items when the bundle
 * is claimed. The grant reads the views back by position, so both walks must follow _resourcesData
 * in the same order. The consumable claim gives everything, the non-consumable one just the
 * removal of ads.
 */
#include "game/shop/bundle_pack_shop_obj.h"

#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/object/game_object.h"
#include "game/managers/manager_finders.h"
#include "game/resources/resource_manager.h"
#include "game/shop/once_only_offers.h"
#include "game/shop/shop_item_views.h"

namespace game {

void BundlePackShopObj::onCreate() {
    engine::GameObject* parent = _resourcesParent.get();
    if (!parent) return;
    // Existing children go first, because the claim pairs child i with entry i and a leftover view
    // would shift every pair.
    RemoveItemViews(*parent);
    for (const BundlePackResourceData& item : _resourcesData) {
        std::string sprite =
            item.isRemoveAds ? _removeAdsIcon : ItemIcon(item.isManagerCard, item.managerTier, item.resourceId);
        AddItemView(_bundlePackResource_PRF, *parent, sprite, engine::formatText("X{0}", item.amount),
                    !item.isRemoveAds);
    }
}

void BundlePackShopObj::ClaimConsumablePurchase(bool) {
    engine::GameObject* parent = _resourcesParent.get();
    for (size_t i = 0; i < _resourcesData.size(); ++i) {
        const BundlePackResourceData& item = _resourcesData[i];
        if (item.isRemoveAds) {
            RemoveAdsGrant();
        } else if (item.isManagerCard) {
            // One manager is drawn per entry, not per card: an entry with amount 5 gives all five
            // cards to the same manager.
            if (ManagerSO* manager = ManagerSO_Finder::GetRandManager(item.managerTier))
                manager->AddCards(item.amount);
            else
                engine::log::warning(engine::formatText("BundlePackShopObj: no manager of tier {0}", managerTierName(item.managerTier)));
        } else {
            // The coins fly from the item's own view (the pack's position without one).
            engine::Vec3 from = parent && i < parent->childCount() ? parent->child(i).transform().position()
                                                                   : transform().position();
            ResourceManager::Ins().AddEarnUISpawn(item.resourceId, item.amount, engine::Vec2(from),
                                                  ResourceSource::IAP_Shop);
        }
    }
}

// Currencies and manager cards are left out on purpose of this path, so running it again cannot
// grant them twice.
void BundlePackShopObj::ClaimNonConsumablePurchase() {
    if (_toggleButton) ShowPurchased();
    for (const BundlePackResourceData& item : _resourcesData)
        if (item.isRemoveAds) RemoveAdsGrant();
}

}  // namespace game
