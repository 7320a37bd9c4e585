#pragma once
// The two once-only offers of the shop. Doubled income for ever: its button reads "Purchased"
// once doubled income runs for ever. Remove ads: interstitials and the banner go away; its
// button reads "Purchased" once ads are removed, by this offer or any other.

#include "engine/object/handle.h"
#include "game/ads/ad_manager.h"
#include "game/shop/iap_shop_obj.h"

namespace game {

// Removes interstitials and the banner for this run (logged and skipped without an ad manager).
void RemoveAdsGrant();

class ForeverX2ProfitShopObj : public IAP_ShopObj {
public:
    void onCreate() override;
    void onDestroy() override;

protected:
    void ClaimConsumablePurchase(bool) override {}
    void ClaimNonConsumablePurchase() override;
};

class RemoveAdsShopObj : public IAP_ShopObj {
public:
    void onCreate() override;
    void onFirstFrame() override;
    void onDestroy() override;

protected:
    void ClaimConsumablePurchase(bool) override {}
    void ClaimNonConsumablePurchase() override;

private:
    void hookAdManager();
    engine::Handle<ADManager> _ads;
};

}  // namespace game
