/*
 * Runs a timed boost whose remaining seconds live in StoredPreferences. OnSuccess adds time after
 * a video; onUpdate then reads the seconds each frame and derives the multiplier, button state,
 * fill and text from them before counting down. The ad manager reports readiness through
 * RewardedEnable, and onUpdate combines that flag with the room left for another video.
 */
#include "game/rewarded/rewarded_boost.h"

#include "engine/object/single_instance.h"
#include "game/ads/ad_manager.h"
#include "game/core/stored_preferences.h"

#include "engine/log/text_format.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {
// The countdown changes the preference each frame, but save is called at this interval. An abrupt
// end therefore costs about five seconds of countdown progress.
constexpr double kSaveEverySeconds = 5;
}  // namespace

RewardedBoost* RewardedBoost::Ins() {
    return engine::sceneInstance<RewardedBoost>();
}

float RewardedBoost::curSec() const { return StoredPreferences::Ins().getFloat(CurSecKey, 0); }

void RewardedBoost::setCurSec(float seconds) { StoredPreferences::Ins().setFloat(CurSecKey, seconds); }

bool RewardedBoost::buttonInteractable() const {
    const engine::Button* button = _btn.get();
    return button && button->interactable();
}

void RewardedBoost::onCreate() {
    engine::claimInstance(*this);
    // Inactive children are searched too, so a button that starts hidden is still found and wired.
    _btn = gameObject().getComponentInChildren<engine::Button>(engine::IncludeInactive::Yes);
    if (engine::Button* button = _btn.get()) button->onClick.add(this, &RewardedBoost::BTN_OnClick);
    if (ADManager* ads = ADManager::Ins()) ads->rewardedAction.add(this, &RewardedBoost::RewardedEnable);
}

void RewardedBoost::onDestroy() {
    StoredPreferences::Ins().save();
}

void RewardedBoost::RewardedEnable(bool ready) {
    // The flag has to be kept, since onUpdate sets the button's state again each frame from it.
    _isRewardedReady = ready;
    if (engine::Button* button = _btn.get()) button->setInteractable(ready);
}

void RewardedBoost::BTN_OnClick() {
    ADManager* ads = ADManager::Ins();
    if (!ads) return;
    engine::Handle<RewardedBoost> self(*this);
    ads->ShowRewarded(RewardedId::RewardedBoost, [self] {
        if (auto* boost = self.get()) boost->OnSuccess();
    });
}

void RewardedBoost::OnSuccess() {
    boostMultiplier = 2;
    // Time is added to what is left, not restarted. The ceiling _maxSec is applied later, by the
    // clamp in onUpdate.
    setCurSec(curSec() + _offerDuration);
    // Saved at once rather than at the next interval, so an earned boost survives a sudden exit.
    StoredPreferences::Ins().save();
}

void RewardedBoost::SetVisible(bool visible) {
    if (engine::CanvasGroup* group = _canvasGroup.get()) {
        group->setAlpha(visible ? 1.f : 0.f);
        // Alpha alone would leave an invisible group able to take presses. The component itself
        // stays active, so the countdown goes on while hidden.
        group->interactable = visible;
        group->blocksRaycasts = visible;
    }
}

void RewardedBoost::onUpdate() {
    engine::Tweens* tweens = engine::Tweens::current();
    engine::Button* button = _btn.get();
    float cur = curSec();
    if (cur <= 0) {
        setCurSec(std::clamp(cur, 0.f, _maxSec));
        if (button) button->setInteractable(_isRewardedReady);
        boostMultiplier = 1;
        if (engine::Text* text = _countDownText.get()) text->setText("");
        // Forces the text to be rebuilt when the next boost starts, even at the same second as
        // last shown.
        _shownSeconds = -1;
        if (engine::Image* image = _fillImage.get()) image->setFillAmount(0);  // nothing banked
        // The pulse loops endlessly, so it is started only when none is running; otherwise each
        // idle frame would add another.
        if (tweens && !_scaleUpTween.isActive())
            _scaleUpTween = tweens->scale(transform(), engine::Vec3(1.05f), 1.f)
                                .setEase(engine::Ease::InOutQuad)
                                .setLoops(-1, engine::LoopType::Yoyo);
        return;
    }
    if (_scaleUpTween.isActive()) _scaleUpTween.kill();
    _scaleUpTween = {};
    // Killing the pulse leaves the scale wherever it was, up to 1.05, so it is put back to 1.
    transform().setLocalScale(engine::Vec3(1));
    // Another video is offered only while its whole duration fits: with a maximum of 600 and an
    // offer of 120, the button would close from 480 s upwards.
    if (button) button->setInteractable(cur < _maxSec - _offerDuration && _isRewardedReady);
    boostMultiplier = 2;
    float fill = cur / _maxSec;
    if (engine::Image* image = _fillImage.get()) image->setFillAmount(fill);
    // The text changes once a second: it is remade only then.
    if (engine::Text* text = _countDownText.get(); text && int(std::floor(cur)) != _shownSeconds) {
        _shownSeconds = int(std::floor(cur));
        text->setText(engine::formatText("{0}m {1}s", int(std::floor(cur / 60)), int(std::floor(std::fmod(cur, 60.f)))));
    }
    // Counts down after the display is updated, so the frame that reaches 0 still has the
    // multiplier at 2; the next one takes the idle branch and resets it.
    setCurSec(std::clamp(cur - world().time().deltaTime, 0.f, _maxSec));
    if (world().time().realTime >= _nextSave) {
        // Measured in real time, apart from the deltaTime that drives the countdown.
        _nextSave = world().time().realTime + kSaveEverySeconds;
        StoredPreferences::Ins().save();
    }
}

}  // namespace game
