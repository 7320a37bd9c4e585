/*
 * Keeps a pay button and a video button in step with the player's balance, with one of the two
 * active at a time. Refresh chooses by affordable() and runs on creation, on the resource event of
 * _costType and after a click on either button. TryBuy deducts the price and WatchAd does not;
 * both report through onBuySuccessful.
 */
#include "game/rewarded/rewarded_buy_button.h"

#include "game/ads/ad_manager.h"
#include "game/resources/resource_format.h"
#include "game/resources/resource_manager.h"
#include "game/resources/resource_so.h"

#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

void RewardedBuyButton::onCreate() {
    saveRow = ResourceSaveTable::Ins()->Get(_costType);
    if (engine::Button* buy = _buyButton.get()) buy->onClick.add(this, &RewardedBuyButton::TryBuy);
    if (engine::Button* watch = _rewardedButton.get()) watch->onClick.add(this, &RewardedBuyButton::WatchAd);
    ResourceManager::Ins()->AddResourceEvent(_costType, this, &RewardedBuyButton::Refresh);
    Refresh();
}

void RewardedBuyButton::onDestroy() {
    ResourceManager::Ins()->RemoveResourceEvent(_costType, this, &RewardedBuyButton::Refresh);
}

// A missing row counts as not affordable. A balance equal to the price is enough: 50 pays a cost
// of 50.
bool RewardedBuyButton::affordable() const { return saveRow && saveRow->amount >= _costAmount; }

void RewardedBuyButton::Refresh() {
    bool canPay = affordable();
    if (engine::Button* buy = _buyButton.get()) buy->gameObject().setActive(canPay);
    if (engine::Button* watch = _rewardedButton.get()) watch->gameObject().setActive(!canPay);
    const ResourceSO* record = ResourceSO_Finder::GetResourceData(_costType);
    for (engine::Image* icon : {_buyCostIcon.get(), _rewardedCostIcon.get()})
        if (icon && record) icon->sprite = record->icon.path;
    for (engine::Text* text : {_buyCostText.get(), _rewardedCostText.get()})
        if (text) text->setText(ResourceFormat::Format(_costAmount));
}

void RewardedBuyButton::TryBuy() {
    // The balance is tested again at the click instead of relying on which button is visible. The
    // price is deducted before the listeners run.
    if (affordable()) {
        ResourceManager::Ins()->AddEarn(_costType, -_costAmount, ResourceSource::Undifined);
        onBuySuccessful.invoke();
    }
    Refresh();
}

void RewardedBuyButton::WatchAd() {
    if (ADManager* ads = ADManager::Ins()) {
        engine::Handle<RewardedBuyButton> self(*this);
        ads->ShowRewarded(RewardedId::RewardedBuy, [self] {
            if (auto* button = self.get()) {
                button->onBuySuccessful.invoke();
                button->Refresh();
            }
        });
    }
    Refresh();
}

// Call it before onCreate, which binds saveRow and the resource event to _costType; onDestroy
// unsubscribes by the same type.
void RewardedBuyButton::SetCost(ResourceSaveId costType, double costAmount) {
    _costType = costType;
    _costAmount = costAmount;
}

}  // namespace game
