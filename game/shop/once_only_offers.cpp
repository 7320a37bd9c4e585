/*
 * Connects the once-only offers to the systems that carry out their grants. A claim calls the ad
 * manager or the doubled income offer, and the event coming back from there, not the claim itself,
 * marks the button as purchased. A button therefore also follows a grant that came from elsewhere.
 */
#include "game/shop/once_only_offers.h"

#include "engine/log/log.h"
#include "game/ads/ad_manager.h"
#include "game/rewarded/double_income_rewarded.h"

namespace game {

void RemoveAdsGrant() {
    if (ADManager* ads = ADManager::Ins())
        ads->RemoveAds();
    else
        engine::log::warning("RemoveAds: the scene has no ad manager");
}

void ForeverX2ProfitShopObj::onCreate() {
    if (DoubleIncomeRewarded* income = DoubleIncomeRewarded::Ins())
        income->onForeverIncomeActive.add(asOffer(), &IAP_ShopObj::ShowPurchased);
}

void ForeverX2ProfitShopObj::onDestroy() {
    if (DoubleIncomeRewarded* income = DoubleIncomeRewarded::Ins())
        income->onForeverIncomeActive.remove(asOffer(), &IAP_ShopObj::ShowPurchased);
}

void ForeverX2ProfitShopObj::ClaimNonConsumablePurchase() {
    if (DoubleIncomeRewarded* income = DoubleIncomeRewarded::Ins())
        income->StartForeverDoubleIncome();
    else
        engine::log::warning("ForeverX2ProfitShopObj: the scene has no double income offer");
}

void RemoveAdsShopObj::onCreate() {
    hookAdManager();
}

void RemoveAdsShopObj::onFirstFrame() {
    // Hooked before the base call, because that call may repeat the grant and its event has to
    // reach this offer.
    hookAdManager();  // an ad manager later in the scene than the offer is there by now
    IAP_ShopObj::onFirstFrame();
    // If ads were removed before this frame, ShowPurchased() had no _button yet or was not
    // subscribed; the base call has now looked the button up.
    if (ADManager* ads = _ads.get(); ads && ads->isAdsRemoved) ShowPurchased();
}

void RemoveAdsShopObj::hookAdManager() {
    // Called from both onCreate() and onFirstFrame(); without this check the handler would be
    // added twice.
    if (_ads.get()) return;
    if (ADManager* ads = ADManager::Ins()) {
        _ads = ads;
        ads->onAdsRemoved.add(asOffer(), &IAP_ShopObj::ShowPurchased);
    }
}

void RemoveAdsShopObj::onDestroy() {
    if (ADManager* ads = _ads.get()) ads->onAdsRemoved.remove(asOffer(), &IAP_ShopObj::ShowPurchased);
}

void RemoveAdsShopObj::ClaimNonConsumablePurchase() {
    RemoveAdsGrant();
}

}  // namespace game
