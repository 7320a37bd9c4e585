/*
 * Counts interstitials and offers to remove ads after chosen ones. Each interstitial event raises
 * a saved counter, and an offer whose number equals it becomes the current one and opens the
 * pop-up. Taking it records the offer and asks the ad manager to remove ads; the manager's event
 * then destroys the pop-up. At start, a recorded purchase goes down the same path, so the pop-up
 * disappears without being shown.
 */
#include "game/shop/remove_ads_pop_up.h"

#include "engine/log/text_format.h"
#include "engine/object/game_object.h"
#include "engine/object/single_instance.h"
#include "engine/object/world.h"
#include "game/ads/ad_manager.h"
#include "game/analytics/iap_events.h"
#include "game/shop/once_only_offers.h"

namespace game {

namespace {
}

RemoveAdsPopUp* RemoveAdsPopUp::Ins() {
    return engine::sceneInstance<RemoveAdsPopUp>();
}

IntSaveRow& RemoveAdsPopUp::saveRow() {
    return _saveRow.get(IntSaveId::RemoveAdsPopUpInterCount, [] {
        auto fresh = std::make_unique<IntSaveRow>(0);
        fresh->id = IntSaveId::RemoveAdsPopUpInterCount;
        return fresh;
    });
}

int RemoveAdsPopUp::interCount() {
    return saveRow().value;
}

void RemoveAdsPopUp::onCreate() {
    CanvasController::onCreate();
    if (engine::Button* take = _purchaseButton.get()) take->onClick.add(this, &RemoveAdsPopUp::TakeOffer);
    if (engine::Button* no = _noThanksButton.get()) no->onClick.add(this, &RemoveAdsPopUp::noThanks);
    hookAdManager();
}

void RemoveAdsPopUp::onFirstFrame() {
    hookAdManager();  // an ad manager later in the scene than the pop-up is there by now
}

void RemoveAdsPopUp::hookAdManager() {
    // One successful hook is enough; a second would count each interstitial twice.
    if (_ads.get()) return;
    ADManager* ads = ADManager::Ins();
    if (!ads) return;
    _ads = ads;
    ads->onInterShowed.add(this, &RemoveAdsPopUp::TryShowOffer);
    ads->onAdsRemoved.add(this, &RemoveAdsPopUp::DestroyPopUp);
    IAP_ShopSaveTable& shop = *IAP_ShopSaveTable::Ins();
    // The grant lasts only for the run, so a recorded offer applies it again. It is the same grant
    // whichever offer was taken, hence the break. The handlers are added above so that the
    // resulting event reaches DestroyPopUp().
    for (const RemoveAdsOfferData& offer : _removeAdsOffers)
        if (shop.isPurchased(offer.offerId)) {
            ClaimPurchase();
            break;
        }
    // Covers ads that were already removed before the handlers were added, when no event would
    // come.
    if (ads->isAdsRemoved) DestroyPopUp();
}

void RemoveAdsPopUp::onDestroy() {
    if (ADManager* ads = _ads.get()) {
        ads->onInterShowed.remove(this, &RemoveAdsPopUp::TryShowOffer);
        ads->onAdsRemoved.remove(this, &RemoveAdsPopUp::DestroyPopUp);
    }
}

void RemoveAdsPopUp::TryShowOffer() {
    // The counter goes up even when no offer matches, and it is raised before the comparison, so
    // the first interstitial is number 1.
    saveRow().value += 1;
    IntSaveTable::Ins()->Alert();
    const int count = saveRow().value;
    for (const RemoveAdsOfferData& offer : _removeAdsOffers)
        if (offer.interCountToShow == count) {
            // Set before Open(), which reports _curOfferId.
            SetCurOffer(offer);
            Open();
            return;
        }
}

void RemoveAdsPopUp::SetCurOffer(const RemoveAdsOfferData& offer) {
    _curOfferId = offer.offerId;
    engine::Text* discount = _discountText.get();
    if (!discount) return;
    // The plain offer hides the label; another one with discountAmount 30 reads "30% Discount!".
    const bool shown = offer.offerId != ShopOfferId::RemoveAds;
    discount->gameObject().setActive(shown);
    if (shown) discount->setText(engine::formatText("{0}% Discount!", offer.discountAmount));
}

void RemoveAdsPopUp::Open() {
    if (isOpen) return;
    CanvasController::Open();
    IAP_Events::Ins()->RemoveAdsPopUp(_curOfferId, "Show");
}

void RemoveAdsPopUp::noThanks() {
    Close();
    IAP_Events::Ins()->RemoveAdsPopUp(_curOfferId, "Cancel");
}

void RemoveAdsPopUp::TakeOffer() {
    // Recorded before the claim, since the claim can lead through onAdsRemoved to the destruction
    // of this pop-up.
    IAP_ShopSaveTable::Ins()->setPurchased(_curOfferId);
    ClaimPurchase();
}

void RemoveAdsPopUp::ClaimPurchase() {
    RemoveAdsGrant();
}

void RemoveAdsPopUp::DestroyPopUp() {
    // Both the event and the check in hookAdManager() can ask for this during the same start; the
    // second request ends here.
    if (isDestroying()) return;
    Close();  // gives back the interstitial pause an open pop-up holds
    world().destroy(gameObject());
}

}  // namespace game
