#pragma once
// Free diamonds: two videos of _gemAmount diamonds each, then a 24-hour lock on the offer
// timer among its children; the timer's end resets the claim count (int row
// GemShownRewardedAmount), also across restarts.

#include "game/core/general_save_tables.h"

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "game/core/save_row_ref.h"

#include <chrono>
#include <string>

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class IAP_Timer;

class RewardedGem : public engine::Component {
public:
    static constexpr std::chrono::hours kLock{24};

    int _gemAmount = 5;
    engine::Handle<engine::Text> _gemAmountText;
    std::string _normalButtonImage;
    std::string _grayoutButtonImage;
    engine::Handle<engine::Button> _button;

    int claimCount();
    bool CanWatchRewarded() { return claimCount() < 2; }
    void RefreshCanWatchRewarded();
    void TryShowRewarded();
    void ClaimGems();

    void onCreate() override;

private:
    IntSaveRow& saveRow();
    void OnTimerEnd();

    SaveRowRef<IntSaveTable> _saveRow;
    engine::Handle<IAP_Timer> _timer;
};

}  // namespace game
