#pragma once
// Reports the player's use of the shop: opening and closing it (with the seconds of game time
// it stayed open), stars bought, chests opened and the remove-ads pop-up. Survives scene loads.

#include "engine/log/text_format.h"
#include "engine/object/component.h"
#include "game/analytics/progression_events.h"

#include <string>
#include <string_view>

namespace game {

class IAP_Events : public engine::Component {
public:
    // The one in the loaded scenes, else a new object "IAP_Events".
    static IAP_Events* Ins();

    // "IAP_" + the progression events' version text.
    std::string firstColumn() const { return "IAP_" + ProgressionEvents::Ins()->Verison; }

    void IAP_Open();
    void IAP_Close();
    void IAP_StarPurchese(int amount);
    void IAP_ChestOpend(std::string_view tier);
    // `eventKey` is "Show" or "Cancel". The offer id's name comes from shopOfferIdName(offerId),
    // declared beside the shop's offer enumeration.
    template <class ShopOfferId>
    void RemoveAdsPopUp(ShopOfferId offerId, std::string_view eventKey) {
        sendRemoveAdsPopUp(shopOfferIdName(offerId), eventKey);
    }

    void onCreate() override;

private:
    void sendRemoveAdsPopUp(std::string_view offerIdName, std::string_view eventKey);

    float _shopOpenTime = 0;  // game time at which the shop last opened
};

}  // namespace game
