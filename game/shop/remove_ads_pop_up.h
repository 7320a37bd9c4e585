#pragma once
// The remove-ads pop-up: after the interstitial whose number (counted over the player's whole
// life, int row RemoveAdsPopUpInterCount) an entry of _removeAdsOffers names, it offers that
// entry's remove-ads offer ("{0}% Discount!" unless it is the plain one). Taking it records the
// offer in the shop table and removes ads; once ads are removed the pop-up is gone for good.
// Showing and refusing it are reported ("Show", "Cancel").

#include "engine/object/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/ad_manager.h"
#include "game/core/general_save_tables.h"
#include "game/core/save_row_ref.h"
#include "game/presentation/canvas_controller.h"
#include "game/shop_records/shop_save_table.h"

#include <vector>

namespace game {

struct RemoveAdsOfferData {
    int interCountToShow = 0;
    ShopOfferId offerId = ShopOfferId::RemoveAds;
    int discountAmount = 0;  // percent
};

class RemoveAdsPopUp : public CanvasController {
public:
    engine::Handle<engine::Text> _discountText;
    engine::Handle<engine::Button> _purchaseButton;
    engine::Handle<engine::Button> _noThanksButton;
    std::vector<RemoveAdsOfferData> _removeAdsOffers;

    // The pop-up of the loaded scenes, or null.
    static RemoveAdsPopUp* Ins();

    void TryShowOffer();
    void SetCurOffer(const RemoveAdsOfferData& offer);
    void Open() override;
    void TakeOffer();
    void ClaimPurchase();
    void DestroyPopUp();

    ShopOfferId curOfferId() const { return _curOfferId; }
    int interCount();

    void onCreate() override;
    void onFirstFrame() override;
    void onDestroy() override;

private:
    // Follows the ad manager's events and applies what was taken before; once.
    void hookAdManager();
    void noThanks();
    IntSaveRow& saveRow();

    SaveRowRef<IntSaveTable> _saveRow;
    engine::Handle<ADManager> _ads;
    ShopOfferId _curOfferId = ShopOfferId::RemoveAds;
};

}  // namespace game
