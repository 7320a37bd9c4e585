#pragma once
// A bundle of the shop: currencies, manager cards of a tier and the removal of ads, shown as
// one item view each ("X{amount}", no amount for the removal). Taking it grants every item in
// list order; a bundle with _toggleButton is taken once and then reads "Purchased". A removal
// item removes ads again at every launch once the bundle was taken.

#include "engine/object/handle.h"
#include "engine/scene_files/template_ref.h"
#include "game/ids/manager_types.h"
#include "game/resources/resource_types.h"
#include "game/shop/iap_shop_obj.h"

#include <string>
#include <vector>

namespace game {

struct BundlePackResourceData {
    bool isRemoveAds = false;
    bool isManagerCard = false;
    ManagerTier managerTier = ManagerTier::Common;
    ResourceSaveId resourceId = ResourceSaveId::Cash;
    int amount = 0;
};

class BundlePackShopObj : public IAP_ShopObj {
public:
    std::string _removeAdsIcon;
    engine::TemplateRef _bundlePackResource_PRF;
    engine::Handle<engine::GameObject> _resourcesParent;
    bool _toggleButton = false;
    std::vector<BundlePackResourceData> _resourcesData;

    void onCreate() override;

protected:
    void ClaimConsumablePurchase(bool isButton) override;
    void ClaimNonConsumablePurchase() override;
};

}  // namespace game
