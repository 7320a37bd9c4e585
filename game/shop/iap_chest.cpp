/*
 * Shows one shop chest and keeps its buy button's image in step with whether it can be opened. The
 * record picks one of two modes at creation: a rewarded chest follows the saved opening count and
 * its timer, a paid one listens to changes of its currency. The button only opens the chest panel,
 * which does the buying and raises the count through setShownCount.
 */
#include "game/shop/iap_chest.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "game/resources/resource_manager.h"
#include "game/resources/resource_so.h"
#include "game/shop/iap_chest_panel.h"

#include <chrono>

namespace game {

// The row id is fixed, so all rewarded chests share one count and lock together.
IntSaveRow& IAP_Chest::saveRow() {
    return _saveRow.get(IntSaveId::CommonChestShownRewardedAmount, [] {
        auto fresh = std::make_unique<IntSaveRow>(0);
        fresh->id = IntSaveId::CommonChestShownRewardedAmount;
        return fresh;
    });
}

int IAP_Chest::shownCount() {
    return saveRow().value;
}

void IAP_Chest::setShownCount(int count) {
    saveRow().value = count;
    IntSaveTable::Ins()->Alert();
}

bool IAP_Chest::CanAfford() const {
    const IAP_ChestSO* record = chest();
    if (!record) return false;
    ResourceSaveRow* row = ResourceSaveTable::Ins()->Get(record->costId);
    // The exact price is enough: 100 owned against a cost of 100 passes. A currency without a row
    // counts as not affordable.
    return row && row->amount >= double(record->costAmount);
}

std::string IAP_Chest::priceIcon() const {
    if (isRewarded()) return _adIcon;
    const ResourceSO* resource = chest() ? ResourceSO_Finder::GetResourceData(chest()->costId) : nullptr;
    return resource ? resource->icon.path : std::string();
}

std::string IAP_Chest::priceText() const {
    if (isRewarded()) return "FREE";
    return chest() ? std::to_string(chest()->costAmount) : std::string();
}

void IAP_Chest::onCreate() {
    if (!timer) timer = gameObject().getComponentInChildren<IAP_Timer>(engine::IncludeInactive::Yes);
    // The record must be set before this point, as it decides which listeners are added; onDestroy
    // reads it again to remove the currency listener.
    const IAP_ChestSO* record = chest();
    if (!record) {
        engine::log::error("IAP_Chest: no chest record on " + gameObject().name());
        return;
    }
    if (engine::Button* button = _buyButton.get())
        button->onClick.add(this, [this] {
            if (IAP_ChestPanel* panel = IAP_ChestPanel::Ins()) panel->ShowChest(*this);
        });
    if (engine::Text* t = _titleText.get()) t->setText(record->tier + " Chest");
    if (engine::Image* i = _chestIcon.get()) i->sprite = record->icon.path;
    if (engine::Image* i = _costIcon.get()) i->sprite = priceIcon();
    if (engine::Text* t = _costText.get()) t->setText(priceText());
    if (record->isRewarded) {
        if (IAP_Timer* t = timer.get()) t->onTimerEnd.add(this, &IAP_Chest::onTimerEnd);
        RefreshCanWatchRewarded();
    } else {
        if (IAP_Timer* t = timer.get()) t->gameObject().setActive(false);
        ResourceManager::Ins()->AddResourceEvent(record->costId, this, &IAP_Chest::RefreshCanAfford);
        RefreshCanAfford();
    }
}

void IAP_Chest::onDestroy() {
    if (const IAP_ChestSO* record = chest(); record && !record->isRewarded)
        ResourceManager::Ins()->RemoveResourceEvent(record->costId, this, &IAP_Chest::RefreshCanAfford);
}

void IAP_Chest::onTimerEnd() {
    // The count is cleared first; otherwise the refresh would still find the chest locked.
    setShownCount(0);
    RefreshCanWatchRewarded();
}

void IAP_Chest::setButtonImage(bool normal) {
    engine::Button* button = _buyButton.get();
    if (!button) return;
    if (auto* image = button->gameObject().getComponent<engine::Image>())
        image->sprite = normal ? _normalButtonImage : _grayoutButtonImage;
}

void IAP_Chest::RefreshCanWatchRewarded() {
    bool locked = isLocked();
    if (IAP_Timer* t = timer.get()) {
        t->gameObject().setActive(locked);
        // The delay starts only when none is running, so repeated refreshes, including those from
        // the panel, do not prolong the lock. A count of 1 leaves the chest open, 2 locks it.
        if (locked && !t->isTimerActive()) t->StartTimerDelay(std::chrono::hours(24));
    }
    setButtonImage(!locked);
}

void IAP_Chest::RefreshCanAfford() {
    setButtonImage(CanAfford());
}

}  // namespace game
