#pragma once
// A chest of the shop. A free chest opens for a rewarded video, twice; the second opening
// starts a one-day lock (its timer shows and the button greys out), whose end unlocks it
// again. A paid chest costs `costAmount` of `costId` and greys out while unaffordable.
// Its button opens the chest panel.

#include "engine/assets/record_ref.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/general_save_tables.h"
#include "game/core/save_row_ref.h"
#include "game/offer_timer/iap_timer.h"
#include "game/shop_records/iap_chest_so.h"

#include <string>

namespace game {

class IAP_Chest : public engine::Component {
public:
    static constexpr int kFreeOpeningsPerDay = 2;

    engine::RecordRef<IAP_ChestSO> _chestSO;
    std::string _adIcon;
    std::string _normalButtonImage;
    std::string _grayoutButtonImage;
    engine::Handle<engine::Text> _titleText;
    engine::Handle<engine::Image> _chestIcon;
    engine::Handle<engine::Button> _buyButton;
    engine::Handle<engine::Image> _costIcon;
    engine::Handle<engine::Text> _costText;
    engine::Handle<IAP_Timer> timer;

    const IAP_ChestSO* chest() const { return _chest ? _chest : _chestSO.get(); }
    // For chests built in code: the record instead of _chestSO.
    void SetChest(const IAP_ChestSO& record) { _chest = &record; }
    bool isRewarded() const { return chest() && chest()->isRewarded; }
    // Free chests opened since the lock last ended (saved, shared with the chest panel).
    int shownCount();
    void setShownCount(int count);
    bool isLocked() { return shownCount() >= kFreeOpeningsPerDay; }
    bool CanAfford() const;
    // The price's icon and text: the ad icon and "FREE", or the currency and the amount.
    std::string priceIcon() const;
    std::string priceText() const;

    void RefreshCanWatchRewarded();
    void RefreshCanAfford();

    void onCreate() override;
    void onDestroy() override;

private:
    void onTimerEnd();
    void setButtonImage(bool normal);
    IntSaveRow& saveRow();

    const IAP_ChestSO* _chest = nullptr;
    SaveRowRef<IntSaveTable> _saveRow;
};

}  // namespace game
