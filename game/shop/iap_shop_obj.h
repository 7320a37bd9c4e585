#pragma once
// Offers of the shop that record themselves: taking one (its button) applies the once-only
// grant, then the repeatable one, then records the offer as taken. At every launch an offer
// with a taken record applies its once-only grant again on its first frame, before the
// player can do anything. There is no payment step: taking an offer grants it.

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/save_row_ref.h"
#include "game/shop_records/shop_save_table.h"

namespace game {

class IAP_ShopObj : public engine::Component {
public:
    ShopOfferId _offerId = ShopOfferId::GemPack1;
    engine::Handle<engine::Text> _priceText;

    // What the offer's button does.
    void TakeOffer();

    bool isPurchased();
    void setIsPurchased(bool value);

    // The button stops reacting and the label reads "Purchased".
    void ShowPurchased();

    void onFirstFrame() override;

protected:
    // This offer as its base, for subscribing the base's handlers to events.
    IAP_ShopObj* asOffer() { return this; }

    // The grant that may be repeated; `isButton` when the player took the offer.
    virtual void ClaimConsumablePurchase(bool isButton) = 0;
    // The once-only grant, applied again at every launch.
    virtual void ClaimNonConsumablePurchase() = 0;

    engine::Handle<engine::Button> _button;

private:
    IAP_ShopSaveRow& saveRow();
    SaveRowRef<IAP_ShopSaveTable> _saveRow;
};

// A diamond pack: "X{amount}"; every taking grants the diamonds with flying icons.
class GemShopObj : public IAP_ShopObj {
public:
    int _gemAmount = 0;
    engine::Handle<engine::Text> _amountText;

    void onCreate() override;

protected:
    void ClaimConsumablePurchase(bool isButton) override;
    void ClaimNonConsumablePurchase() override {}
};

}  // namespace game
