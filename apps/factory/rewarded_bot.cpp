#include "rewarded_bot.h"

#include "game/resources/resource_save_table.h"
#include "game/rewarded/double_income_rewarded.h"
#include "game/rewarded/rewarded_cash_offer_ui.h"
#include "game/rewarded/rewarded_gem.h"
#include "game/rewarded/rewarded_pop_up.h"
#include "game/rewarded/worker_rewarded.h"
#include "services/mediation/mediation_service.h"
#include "services/mediation/mediation_stand_in.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/button.h"

#include <cstdio>

using namespace game;

namespace {

constexpr double kLookEverySeconds = 1;
// After a press the bot waits for the video to load and play out before it looks again.
constexpr double kAfterPressSeconds = 8;

// A tap on the button: only what a player's finger could press.
bool press(engine::Button* button) {
    if (!button || !button->gameObject().activeInHierarchy() || !button->isInteractable()) return false;
    button->onClick.invoke();
    return true;
}

// Double income is renewed when it is about to run out.
constexpr float kDoubleIncomeLowSeconds = 30;
// A cash offer is taken when it adds at least this share to the balance.
constexpr double kCashOfferWorthShare = 0.2;

double cashBalance() {
    ResourceSaveRow* row = ResourceSaveTable::Ins().Get(ResourceSaveId::Cash);
    return row ? row->amount : 0;
}

bool adOnScreen() {
    auto* standIn = dynamic_cast<services::MediationStandIn*>(services::MediationService::current());
    return standIn && standIn->showing();
}

}  // namespace

void RewardedBot::update(const engine::Time& time) {
    if (time.time < _next) return;
    _next = time.time + kLookEverySeconds;
    engine::World* world = engine::World::current();
    if (!world || adOnScreen()) return;
    // One offer a look: a second video asked for while one is pending would replace it.
    if (pressOne(*world)) _next = time.time + kAfterPressSeconds;
}

bool RewardedBot::pressOne(engine::World& world) {
    if (DoubleIncomeRewarded* income = DoubleIncomeRewarded::Ins())
        if (!income->isForeverIncomeActive() &&
            income->bankedSeconds() < kDoubleIncomeLowSeconds &&
            press(income->getComponent<engine::Button>()))
            return ++_stats.doubleIncome;
    for (RewardedCashOfferUI* offer : world.findObjectsOfType<RewardedCashOfferUI>())
        if (offer->isOpen() && offer->curOfferAmount() >= kCashOfferWorthShare * cashBalance() &&
            offer->curOfferAmount() > 0 &&
            press(offer->gameObject().getComponentInChildren<engine::Button>()))
            return ++_stats.cashOffers;
    for (WorkerRewarded* worker : world.findObjectsOfType<WorkerRewarded>())
        if (worker->offerShown()) {
            worker->OnClick();  // the offer's sign in the room is tapped
            return ++_stats.workers;
        }
    for (RewardedGem* gem : world.findObjectsOfType<RewardedGem>())
        if (gem->CanWatchRewarded() && press(gem->_button.get())) return ++_stats.gems;
    if (RewardedPopUp* popUp = RewardedPopUp::Ins())
        if (popUp->isShown() && popUp->curType() == ResourceSaveId::Cash && press(popUp->button()))
            return ++_stats.popUps;
    return false;
}

void RewardedBot::printSummary() const {
    std::printf("autoplay rewarded presses: double income %d, cash offer %d, worker %d, diamonds %d, pop-up %d\n",
                _stats.doubleIncome, _stats.cashOffers, _stats.workers, _stats.gems, _stats.popUps);
}
