/*
 * Runs the timed double-income bonus on seconds kept in a save row. A finished video adds time in
 * ClaimDur, onUpdate takes it away frame by frame, and Refresh turns the result into isRwActive,
 * which GetMultiplier and the visuals follow. The permanent bonus is a plain member that overrides
 * the timer; it is not saved here, so StartForeverDoubleIncome is needed again for each new
 * instance.
 */
#include "game/rewarded/double_income_rewarded.h"

#include "engine/object/single_instance.h"
#include "game/ads/ad_manager.h"
#include "game/resources/resource_label.h"
#include "game/resources/resource_manager.h"
#include "game/rewarded/rewarded_error_text.h"
#include "game/rooms/double_income_query.h"

#include "engine/log/text_format.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {
}

DoubleIncomeRewarded* DoubleIncomeRewarded::Ins() {
    return engine::sceneInstance<DoubleIncomeRewarded>();
}

FloatSaveRow& DoubleIncomeRewarded::saveRow() {
    return _saveRow.get(FloatSaveId::DoubleIncomeDur, [] { return std::make_unique<FloatSaveRow>(0.f); });
}

float DoubleIncomeRewarded::bankedSeconds() { return saveRow().value; }

void DoubleIncomeRewarded::setBanked(float seconds) {
    saveRow().value = seconds;
    FloatSaveTable::Ins()->Alert();
}

void DoubleIncomeRewarded::onCreate() {
    engine::claimInstance(*this);
    DoubleIncomeQuery::setOffer(*this);
    _button = getComponent<engine::Button>();
    if (engine::Button* button = _button.get()) button->onClick.add(this, &DoubleIncomeRewarded::TryShowRewarded);
    if (engine::Text* text = _minutesAmountText.get()) text->setText(engine::formatText("+{0} min", _minutesPerAd));
    // Needed for time left from an earlier run: isRwActive starts false and onUpdate returns early
    // while it is, so without this call the saved seconds would never count down.
    Refresh();
}

void DoubleIncomeRewarded::onDestroy() {
}

void DoubleIncomeRewarded::TryShowRewarded() {
    ADManager* ads = ADManager::Ins();
    if (!ads) return;
    // The video may outlast this object, so both callbacks go through a handle and do nothing once
    // it is gone.
    engine::Handle<DoubleIncomeRewarded> self(*this);
    ads->ShowRewarded(
        RewardedId::DoubleIncomeRewarded, [self] { if (auto* o = self.get()) o->ClaimDur(); },
        [self] { if (auto* o = self.get()) o->ShowRwError(); });
}

void DoubleIncomeRewarded::ClaimDur() {
    float before = bankedSeconds();
    // With the defaults a video adds 5 * 60 = 300 s under a ceiling of 1800 s, so 1700 banked
    // becomes 1800, not 2000.
    setBanked(std::clamp(before + float(_minutesPerAd) * 60.f, 0.f, maxBankedSeconds()));
    Refresh();
    // Tests the value from before the claim, so topping up a running bonus raises no event.
    // Refresh has already run, so listeners see the multiplier at 2.
    if (before == 0) {
        onRWActivate.invoke();
        DoubleIncomeQuery::activated().invoke();
    }
}

void DoubleIncomeRewarded::ShowRwError() {
    engine::GameObject& at = _button ? _button->gameObject() : gameObject();
    ShowRewardedError(at, "Try Again Later");
}

void DoubleIncomeRewarded::Refresh() {
    // Must be called after a change that starts or ends the bonus, as isRwActive is computed
    // nowhere else.
    isRwActive = bankedSeconds() > 0 || _isForeverIncomeActive;
    if (engine::Button* button = _button.get())
        if (engine::Image* image = button->getComponent<engine::Image>())
            image->setColor(isRwActive ? _activeColor : _inactiveColor);
    if (engine::GameObject* timer = _timerParent.get()) timer->setActive(isRwActive);
    // The cast gives null both when no cash label exists and when it is a plain ResourceLabel; the
    // marks are then skipped.
    if (auto* label = dynamic_cast<CoinResourceLabel*>(ResourceManager::Ins()->GetLabel(ResourceSaveId::Cash)))
        label->SetFireActive(isRwActive);
    if (_isForeverIncomeActive) {
        if (engine::Text* text = _timerText.get()) text->setText("FOREVER!");
        if (engine::Button* button = _button.get()) button->setInteractable(false);
    }
}

void DoubleIncomeRewarded::StartForeverDoubleIncome() {
    _isForeverIncomeActive = true;
    Refresh();
    onForeverIncomeActive.invoke();
}

void DoubleIncomeRewarded::onUpdate() {
    // While the permanent bonus is on, the banked seconds stay untouched.
    if (!isRwActive || _isForeverIncomeActive) return;
    float left = bankedSeconds() - world().time().deltaTime;
    if (left <= 0) {
        // Stores exactly 0, which ClaimDur compares against to recognise a fresh start.
        setBanked(0);
        Refresh();
    } else {
        setBanked(left);
    }
    float banked = bankedSeconds();
    // The text changes once a second: it is remade only then.
    if (engine::Text* text = _timerText.get(); text && int(banked) != _shownSeconds) {
        _shownSeconds = int(banked);
        // Fractions are dropped: 125.7 s shows as "2m 5s".
        text->setText(engine::formatText("{0}m {1}s", int(banked / 60), int(std::fmod(banked, 60.f))));
    }
}

}  // namespace game
