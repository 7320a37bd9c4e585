/*
 * Cycles a currency offer by chaining delayed calls instead of counting time each frame.
 * BuildPopup shows a reward and schedules TimeOut; TimeOut hides it and schedules BuildPopup
 * again; Succesfull pays, hides it and schedules BuildPopup after a pause of its own. These steps
 * are scheduled through later(), and _timeOut keeps the pending TimeOut so that a claim or the
 * pop-up's destruction can cancel it.
 */
#include "game/rewarded/rewarded_pop_up.h"

#include "engine/object/single_instance.h"
#include "game/ads/ad_manager.h"
#include "game/resources/resource_manager.h"
#include "game/resources/resource_so.h"
#include "game/core/run_random.h"

#include "engine/log/text_format.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {
namespace {
}

RewardedPopUp* RewardedPopUp::Ins() {
    return engine::sceneInstance<RewardedPopUp>();
}

engine::Button* RewardedPopUp::button() const { return _rwBtn.get(); }

void RewardedPopUp::onCreate() {
    engine::claimInstance(*this);
    _rwBtn = gameObject().getComponentInChildren<engine::Button>(engine::IncludeInactive::Yes);
    if (engine::Button* button = _rwBtn.get()) button->onClick.add(this, &RewardedPopUp::BTN_Reward);
    if (ADManager* ads = ADManager::Ins()) ads->rewardedAction.add(this, &RewardedPopUp::RewardedEnable);
}

void RewardedPopUp::onDestroy() {
    // At the end of a run the tween runner may already be gone.
    if (engine::Tweens::current()) _timeOut.kill();
}

void RewardedPopUp::RewardedEnable(bool ready) {
    if (engine::Button* button = _rwBtn.get()) button->setInteractable(ready);
}

// Schedules one of the pop-up's own methods, called through a handle so that nothing happens once
// the pop-up is gone. Only a pending TimeOut is remembered, because that is the step a claim
// cancels. With no tween runner nothing is scheduled and the cycle stops.
void RewardedPopUp::later(float seconds, void (RewardedPopUp::*call)()) {
    engine::Tweens* tweens = engine::Tweens::current();
    if (!tweens) return;
    engine::Handle<RewardedPopUp> self(*this);
    engine::TweenHandle pending = tweens->delayedCall(
        seconds, [self, call] { if (RewardedPopUp* popUp = self.get()) (popUp->*call)(); }, engine::TimeMode::Real);
    if (call == &RewardedPopUp::TimeOut) _timeOut = pending;
}

void RewardedPopUp::BuildPopup() {
    // An empty list ends the cycle here, as no further call is scheduled.
    if (_rewards.empty()) return;
    // The upper bound is the last index: three rewards give the bounds 0 and 2.
    const RewardData& reward = _rewards[size_t(RandomInt(0, int(_rewards.size()) - 1))];
    _curType = reward.resourceType;
    _curAmount = reward.amount;
    if (engine::Image* image = _resourceImage.get())
        if (const ResourceSO* so = ResourceSO_Finder::GetResourceData(_curType)) image->sprite = so->icon.path;
    if (engine::Text* text = _resourceAmount.get()) text->setText(engine::formatText("x{0}", _curAmount));
    SetVisible(true);
    later(_duration, &RewardedPopUp::TimeOut);
}

void RewardedPopUp::SetVisible(bool visible) {
    _shown = visible;
    if (engine::Button* button = _rwBtn.get()) button->setInteractable(visible);
    engine::RectTransform* body = _popupBody.get();
    engine::RectTransform* target = visible ? _expandPos.get() : _collapsePos.get();
    if (!body || !target) return;
    engine::Tweens* tweens = engine::Tweens::current();
    engine::Vec2 to = target->anchoredPosition();
    // With no tween runner the body jumps to the target instead of sliding there.
    if (tweens)
        tweens->to(*body, &engine::RectTransform::anchoredPosition, &engine::RectTransform::setAnchoredPosition, to,
                   0.2f);
    else
        body->setAnchoredPosition(to);
}

void RewardedPopUp::TimeOut() {
    SetVisible(false);
    later(_timeOutCooldown, &RewardedPopUp::BuildPopup);
}

void RewardedPopUp::BTN_Reward() {
    ADManager* ads = ADManager::Ins();
    if (!ads) return;
    engine::Handle<RewardedPopUp> self(*this);
    ads->ShowRewarded(RewardedId::RewardedPopUp, [self] {
        if (RewardedPopUp* popUp = self.get()) popUp->Succesfull();
    });
}

void RewardedPopUp::Succesfull() {
    // The pending time-out is cancelled first, or it would schedule a second BuildPopup beside the
    // one below. With the default times, a claim 20 seconds in leaves 40 on the time-out, which
    // would fall inside the 60-second pause.
    _timeOut.kill();
    engine::Vec3 at = _resourceImage ? _resourceImage->transform().position() : transform().position();
    ResourceManager::Ins()->AddEarnUISpawn(_curType, _curAmount, {at.x, at.y}, ResourceSource::AD);
    SetVisible(false);
    later(_succesfullCooldown, &RewardedPopUp::BuildPopup);
}

}  // namespace game
