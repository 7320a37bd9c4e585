/*
 * Tells the engine's registry about the reward components and the one struct they use, giving each
 * a name and a list of named fields. Each field entry pairs a string with a member pointer, so the
 * registry can reach the member by that string. State that a component works out while running,
 * such as a cooldown's time left or whether an offer is open, is not listed and starts from its
 * default in the class.
 */
#include "game/rewarded/rewarded_types.h"

#include "game/rewarded/double_income_rewarded.h"
#include "game/rewarded/rewarded_boost.h"
#include "game/rewarded/rewarded_button.h"
#include "game/rewarded/rewarded_buy_button.h"
#include "game/rewarded/rewarded_cash_offer_ui.h"
#include "game/rewarded/rewarded_gem.h"
#include "game/rewarded/rewarded_pop_up.h"
#include "game/rewarded/worker_rewarded.h"
#include "game/rewarded/rewarded_offers_start.h"

#include "engine/assets/enum_names.h"
#include "engine/assets/field_list.h"
#include "engine/component_registry/component_registry.h"

namespace game {

void registerRewardedTypes() {
    // This is the element type of RewardedPopUp::_rewards, so a reward list depends on both names.
    // The amount defaults to 0 in the struct, so an entry has to set it to pay anything.
    engine::registerStruct<RewardData>("RewardData")
        .field("resourceType", &RewardData::resourceType)
        .field("amount", &RewardData::amount);

    // String and member are independent: renaming the member in code leaves the field's name as it
    // was, while changing the string renames the field.
    engine::registerComponent<DoubleIncomeRewarded>("DoubleIncomeRewarded")
        .field("_minutesPerAd", &DoubleIncomeRewarded::_minutesPerAd)
        .field("_maxAdCount", &DoubleIncomeRewarded::_maxAdCount)
        .field("_minutesAmountText", &DoubleIncomeRewarded::_minutesAmountText)
        .field("_timerParent", &DoubleIncomeRewarded::_timerParent)
        .field("_timerText", &DoubleIncomeRewarded::_timerText)
        .field("_activeColor", &DoubleIncomeRewarded::_activeColor)
        .field("_inactiveColor", &DoubleIncomeRewarded::_inactiveColor);
    // boostMultiplier is public as well but not listed, so its starting value of 1 comes from the
    // class.
    engine::registerComponent<RewardedBoost>("RewardedBoost")
        .field("_offerDuration", &RewardedBoost::_offerDuration)
        .field("_maxSec", &RewardedBoost::_maxSec)
        .field("_canvasGroup", &RewardedBoost::_canvasGroup)
        .field("_countDownText", &RewardedBoost::_countDownText)
        .field("_fillImage", &RewardedBoost::_fillImage);
    // _rewardUI and _timerUI are the two objects the cooldown swaps. The button itself is not a
    // field, because onCreate finds it among the children.
    engine::registerComponent<RewardedButton>("RewardedButton")
        .field("_cooldownDuration", &RewardedButton::_cooldownDuration)
        .field("_resourceType", &RewardedButton::_resourceType)
        .field("_rewardAmount", &RewardedButton::_rewardAmount)
        .field("_rewardUI", &RewardedButton::_rewardUI)
        .field("_timerUI", &RewardedButton::_timerUI)
        .field("_resourceIcon", &RewardedButton::_resourceIcon)
        .field("_amountText", &RewardedButton::_amountText)
        .field("_timerText", &RewardedButton::_timerText);
    // Both buttons are fields here, since a search among the children by type alone could not tell
    // the pay button from the video button.
    engine::registerComponent<RewardedBuyButton>("RewardedBuyButton")
        .field("_buyButton", &RewardedBuyButton::_buyButton)
        .field("_buyCostText", &RewardedBuyButton::_buyCostText)
        .field("_buyCostIcon", &RewardedBuyButton::_buyCostIcon)
        .field("_rewardedButton", &RewardedBuyButton::_rewardedButton)
        .field("_rewardedCostText", &RewardedBuyButton::_rewardedCostText)
        .field("_rewardedCostIcon", &RewardedBuyButton::_rewardedCostIcon)
        .field("_costType", &RewardedBuyButton::_costType)
        .field("_costAmount", &RewardedBuyButton::_costAmount);
    // The three times are in seconds. _popupBody is what moves, while _collapsePos and _expandPos
    // only lend their anchored positions; if the body or the target is unset the slide is skipped,
    // but the cycle goes on.
    engine::registerComponent<RewardedPopUp>("RewardedPopUp")
        .field("_duration", &RewardedPopUp::_duration)
        .field("_timeOutCooldown", &RewardedPopUp::_timeOutCooldown)
        .field("_succesfullCooldown", &RewardedPopUp::_succesfullCooldown)
        .field("_popupBody", &RewardedPopUp::_popupBody)
        .field("_rewards", &RewardedPopUp::_rewards)
        .field("_resourceAmount", &RewardedPopUp::_resourceAmount)
        .field("_resourceImage", &RewardedPopUp::_resourceImage)
        .field("_collapsePos", &RewardedPopUp::_collapsePos)
        .field("_expandPos", &RewardedPopUp::_expandPos);
    // Delays, duration and price are not fields, because OfferLoop takes them from the remote
    // values. The three handles may stay unset, as each use tests them first.
    engine::registerComponent<RewardedCashOfferUI>("RewardedCashOfferUI")
        .field("_icon", &RewardedCashOfferUI::_icon)
        .field("_timerFill", &RewardedCashOfferUI::_timerFill)
        .field("_offerAmountText", &RewardedCashOfferUI::_offerAmountText);
    // The limit of two claims and the 24-hour lock are constants in the code, so these fields
    // change the size of the reward but not its pace.
    engine::registerComponent<RewardedGem>("RewardedGem")
        .field("_gemAmount", &RewardedGem::_gemAmount)
        .field("_gemAmountText", &RewardedGem::_gemAmountText)
        .field("_normalButtonImage", &RewardedGem::_normalButtonImage)
        .field("_grayoutButtonImage", &RewardedGem::_grayoutButtonImage)
        .field("_button", &RewardedGem::_button);
    engine::registerComponent<WorkerRewarded>("WorkerRewarded")
        .field("_boolSaveId", &WorkerRewarded::_boolSaveId)
        .field("_worker", &WorkerRewarded::_worker)
        .field("_offer", &WorkerRewarded::_offer);
    engine::registerComponent<WorkerRewardedButton>("WorkerRewardedButton");
    engine::registerComponent<RewardedOffersStart>("RewardedOffersStart")
        .field("_popUpStartDelay", &RewardedOffersStart::_popUpStartDelay);
}

}  // namespace game
