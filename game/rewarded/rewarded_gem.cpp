/*
 * Pays diamonds for videos until the saved claim count reaches 2, then locks the offer behind a
 * timer. ClaimGems raises the count and OnTimerEnd sets it back to 0; both alert the save table
 * and then call RefreshCanWatchRewarded, which derives the timer and the button image from the
 * count. onCreate runs the same refresh, so a count saved earlier shows the right state from the
 * start.
 */
#include "game/rewarded/rewarded_gem.h"

#include "game/ads/ad_manager.h"
#include "game/resources/resource_manager.h"
#include "game/rewarded/rewarded_error_text.h"
#include "game/offer_timer/iap_timer.h"

#include "engine/log/text_format.h"
#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

IntSaveRow& RewardedGem::saveRow() {
    return _saveRow.get(IntSaveId::GemShownRewardedAmount, [] { return std::make_unique<IntSaveRow>(0); });
}

int RewardedGem::claimCount() { return saveRow().value; }

void RewardedGem::onCreate() {
    _timer = gameObject().getComponentInChildren<IAP_Timer>(engine::IncludeInactive::Yes);
    // Subscribed before the refresh below, because that call may start the timer.
    if (IAP_Timer* timer = _timer.get()) timer->onTimerEnd.add(this, &RewardedGem::OnTimerEnd);
    RefreshCanWatchRewarded();
    if (engine::Text* text = _gemAmountText.get()) text->setText(engine::formatText("X{0}", _gemAmount));
    if (engine::Button* button = _button.get()) button->onClick.add(this, &RewardedGem::TryShowRewarded);
}

void RewardedGem::OnTimerEnd() {
    saveRow().value = 0;
    IntSaveTable::Ins()->Alert();
    RefreshCanWatchRewarded();
}

void RewardedGem::RefreshCanWatchRewarded() {
    bool locked = claimCount() > 1;
    if (IAP_Timer* timer = _timer.get()) {
        timer->gameObject().setActive(locked);
        // A timer already running is left alone, since a restart on each refresh would push the
        // unlock back. At count 1 nothing locks; at 2 the lock starts.
        if (locked && !timer->isTimerActive()) timer->StartTimerDelay(kLock);
    }
    if (engine::Button* button = _button.get())
        if (engine::Image* image = button->getComponent<engine::Image>()) {
            const std::string& sprite = claimCount() < 2 ? _normalButtonImage : _grayoutButtonImage;
            if (!sprite.empty()) image->sprite = sprite;
        }
}

void RewardedGem::TryShowRewarded() {
    engine::GameObject& at = _button ? _button->gameObject() : gameObject();
    // The lock only changes the button's image here, so a click still arrives and gets an
    // explanation.
    if (claimCount() > 1) {
        ShowRewardedError(at, "Chest Will Be Available After The Timer Ends");
        return;
    }
    ADManager* ads = ADManager::Ins();
    if (!ads) return;
    engine::Handle<RewardedGem> self(*this);
    // The error text needs only a place to appear, so its callback holds that object and not the
    // component.
    engine::Handle<engine::GameObject> where(at);
    ads->ShowRewarded(
        RewardedId::RewardedGem, [self] { if (auto* gem = self.get()) gem->ClaimGems(); },
        [where] {
            if (engine::GameObject* object = where.get())
                ShowRewardedError(*object, "Something Went Wrong\nTry Again Later");
        });
}

void RewardedGem::ClaimGems() {
    engine::Vec3 at = transform().position();
    ResourceManager::Ins()->AddEarnUISpawn(ResourceSaveId::Diamond, _gemAmount, {at.x, at.y}, ResourceSource::IAP_Shop);
    saveRow().value += 1;
    IntSaveTable::Ins()->Alert();
    RefreshCanWatchRewarded();
}

}  // namespace game
