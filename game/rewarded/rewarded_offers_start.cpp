/*
 * Calls BuildPopup once, a set delay after the first frame, and leaves the pop-up to schedule its
 * own later rounds.
 */
#include "game/rewarded/rewarded_offers_start.h"

#include "game/rewarded/rewarded_pop_up.h"

#include "engine/tween/tweens.h"

namespace game {

void RewardedOffersStart::onFirstFrame() {
    engine::Tweens* tweens = engine::Tweens::current();
    if (!tweens) return;
    engine::Handle<RewardedOffersStart> self(*this);
    tweens->delayedCall(
        _popUpStartDelay,
        [self] {
            // The starter may be destroyed during the delay.
            if (!self) return;
            if (RewardedPopUp* popUp = RewardedPopUp::Ins()) popUp->BuildPopup();
        },
        engine::TimeMode::Real);
}

}  // namespace game
