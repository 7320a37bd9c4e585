#include "autoplay_rewarded.h"

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/button.h"
#include "game/rewarded/double_income_rewarded.h"
#include "game/rewarded/rewarded_cash_offer_ui.h"
#include "game/rewarded/rewarded_gem.h"
#include "game/rewarded/rewarded_pop_up.h"
#include "game/rewarded/worker_rewarded.h"
#include "services/mediation/mediation_service.h"
#include "services/mediation/mediation_stand_in.h"

namespace {
constexpr double kLookEverySeconds = 1;
// After a tap the bot waits for the video to load and play out before it looks again.
constexpr double kAfterTapSeconds = 8;
// An offer tapped is not tapped again sooner than this: a video that never comes is not begged for.
constexpr double kOfferRestSeconds = 60;
// A cash offer is taken when it adds at least this share to the balance.
constexpr double kCashOfferWorthShare = 0.2;

bool adOnScreen() {
    auto* standIn = dynamic_cast<services::MediationStandIn*>(services::MediationService::current());
    return standIn && standIn->showing();
}

bool shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

// Taps the sign where it shows on screen, unless UI lies over it there.
bool tapSign(AutoplayFinger& finger, const game::WorkerRewardedButton& sign) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    engine::Vec3 at = camera->worldToScreenPoint(sign.transform().position());
    engine::Vec2 screen = engine::Screen::size();
    if (at.z <= 0 || at.x < 0 || at.y < 0 || at.x > screen.x || at.y > screen.y) return false;
    engine::EventSystem* events = engine::EventSystem::current();
    if (events && events->raycast(engine::Vec2(at.x, at.y))) return false;
    return finger.tapAt(engine::Vec2(at.x, at.y), "worker sign");
}
}  // namespace

bool AutoplayRewarded::ready(AutoplayFinger& finger, const char* kind) const {
    auto it = _nextTry.find(kind);
    return it == _nextTry.end() || finger.now >= it->second;
}

bool AutoplayRewarded::tapOffer(AutoplayFinger& finger, const engine::Button* button, const char* kind) {
    if (!button || !ready(finger, kind) || !finger.tap(*button, kind)) return false;
    _nextTry[kind] = finger.now + kOfferRestSeconds;
    _nextLook = finger.now + kAfterTapSeconds;
    return true;
}

bool AutoplayRewarded::act(AutoplayFinger& finger) {
    if (finger.now < _nextLook) return false;
    _nextLook = finger.now + kLookEverySeconds;
    if (adOnScreen()) return false;

    // Double income, once its timer under the button has run out.
    if (auto* income = finger.find<game::DoubleIncomeRewarded>())
        if (!shown(income->_timerParent.get()) && tapOffer(finger, income->getComponent<engine::Button>(), "double income"))
            return true;
    if (auto* offer = finger.find<game::RewardedCashOfferUI>()) {
        auto amount = AutoplayFinger::readAmount(offer->_offerAmountText.get());
        auto cash = finger.cash();
        if (amount && cash && *amount > 0 && *amount >= kCashOfferWorthShare * *cash &&
            tapOffer(finger, offer->gameObject().getComponentInChildren<engine::Button>(), "cash offer"))
            return true;
    }
    for (const engine::Handle<game::WorkerRewardedButton>& sign : _signs.all(finger.now))
        if (shown(&sign->gameObject()) && ready(finger, "worker sign") && tapSign(finger, *sign)) {
            _nextTry["worker sign"] = finger.now + kOfferRestSeconds;
            _nextLook = finger.now + kAfterTapSeconds;
            return true;
        }
    if (auto* gem = finger.find<game::RewardedGem>())
        if (tapOffer(finger, gem->_button.get(), "free diamonds")) return true;
    if (auto* popUp = finger.find<game::RewardedPopUp>())
        if (tapOffer(finger, popUp->button(), "pop-up")) return true;
    return false;
}
