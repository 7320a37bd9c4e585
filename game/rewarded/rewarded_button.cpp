/*
 * Runs a currency offer as a loop of cooldown and claim. The Cooldown routine hides the reward,
 * counts _time down frame by frame and then opens the offer; a click asks the ad manager for a
 * video, whose callback pays out and starts the next Cooldown. Two separate gates apply:
 * _isButtonReady follows the cooldown and is tested on click, while the button's interactable
 * state follows the ad manager's signal.
 */
#include "game/rewarded/rewarded_button.h"

#include "game/ads/ad_manager.h"
#include "game/resources/resource_format.h"
#include "game/resources/resource_manager.h"
#include "game/resources/resource_so.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/routine/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <cmath>

namespace game {
namespace {
// Clamps negatives to 0 and pads to at least two characters: 7 gives "07", 125 stays "125".
std::string twoDigits(int value) {
    std::string text = std::to_string(std::max(value, 0));
    return text.size() < 2 ? "0" + text : text;
}
}  // namespace

void RewardedButton::onCreate() {
    _btn = gameObject().getComponentInChildren<engine::Button>(engine::IncludeInactive::Yes);
    if (engine::Button* button = _btn.get()) button->onClick.add(this, &RewardedButton::BTN_Reward);
    if (ADManager* ads = ADManager::Ins()) ads->rewardedAction.add(this, &RewardedButton::RewardedEnable);
}

void RewardedButton::onEnable() {
    // Routines start once the component is enabled, right after its creation.
    if (_cooldownStarted) return;
    // The flag is never cleared, so enabling the component again does not start a second countdown
    // on the same _time.
    _cooldownStarted = true;
    startRoutine(Cooldown());
}

void RewardedButton::RewardedEnable(bool ready) {
    if (engine::Button* button = _btn.get()) button->setInteractable(ready);
}

engine::Routine RewardedButton::Cooldown() {
    Close();
    _time = _cooldownDuration;
    while (_time > 0) {
        co_await engine::endOfFrame();
        // The last step may take _time below 0, which the clamps below turn into 00:00. With 75.5
        // seconds left the text reads 01:15.
        _time -= world().time().deltaTime;
        if (engine::Text* text = _timerText.get())
            text->setText(twoDigits(int(std::floor(_time / 60))) + ":" +
                          twoDigits(int(std::floor(std::fmod(std::max(_time, 0.f), 60.f)))));
    }
    Open();
}

void RewardedButton::Close() {
    _isButtonReady = false;
    if (auto* reward = _rewardUI.get()) reward->setActive(false);
    if (auto* timer = _timerUI.get()) timer->setActive(true);
}

void RewardedButton::Open() {
    _isButtonReady = true;
    Refresh();
    if (auto* timer = _timerUI.get()) timer->setActive(false);
    if (auto* reward = _rewardUI.get()) reward->setActive(true);
}

void RewardedButton::Refresh() {
    if (engine::Image* icon = _resourceIcon.get())
        if (const ResourceSO* so = ResourceSO_Finder::GetResourceData(_resourceType)) icon->sprite = so->icon.path;
    if (engine::Text* text = _amountText.get()) text->setText("+" + ResourceFormat::Format(_rewardAmount));
}

void RewardedButton::BTN_Reward() {
    if (!_isButtonReady) return;
    ADManager* ads = ADManager::Ins();
    if (!ads) return;
    // The component may be destroyed while the video plays, so the callback goes through a handle
    // and not through this.
    engine::Handle<RewardedButton> self(*this);
    ads->ShowRewarded(RewardedId::RewardedButton, [self] {
        if (auto* button = self.get()) button->ClaimReward();
    });
}

void RewardedButton::ClaimReward() {
    engine::Vec3 at = transform().position();
    ResourceManager::Ins()->AddEarnUISpawn(_resourceType, _rewardAmount, {at.x, at.y}, ResourceSource::AD);
    startRoutine(Cooldown());
}

}  // namespace game
