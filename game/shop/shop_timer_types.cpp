/*
 * Makes the offer timer and its ids available to scene files by name, so a scene can pick which
 * saved countdown a timer uses and the prefix of its text.
 */
#include "game/shop/shop_timer_types.h"

#include "game/shop/iap_timer.h"

#include "engine/assets/enum_names.h"
#include "engine/component_registry/component_registry.h"

namespace game {

void registerShopTimerTypes() {
    using T = IAP_TimerSaveId;
    // The id's names are registered ahead of the component whose _timerId uses them.
    engine::registerEnum<IAP_TimerSaveId>("IAP_TimerSaveId", {{"DailyChancePackTimer", T::DailyChancePackTimer},
                                                              {"CommonChestTimer", T::CommonChestTimer},
                                                              {"GemTimer", T::GemTimer}});
    engine::registerComponent<IAP_Timer>("IAP_Timer")
        .field("_timerId", &IAP_Timer::_timerId)
        .field("_prefix", &IAP_Timer::_prefix);
}

}  // namespace game
