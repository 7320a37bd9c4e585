/*
 * Shows the details of one shop chest and carries out its purchase. ShowChest remembers the chest
 * and Refresh redraws everything from its record and current state. TryBuy checks the lock or the
 * balance, then either waits for a rewarded video or takes the price, and both ways meet in
 * ClaimChest, which draws the items and passes them to the opening screen. While a rewarded chest
 * is on show, the end of its timer also triggers Refresh.
 */
#include "game/shop/iap_chest_panel.h"

#include "engine/log/text_format.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "game/ads/ad_manager.h"
#include "game/analytics/iap_events.h"
#include "game/managers/manager_finders.h"
#include "game/resources/resource_manager.h"
#include "game/resources/resource_so.h"
#include "game/rooms_ui/purchase_feedback.h"
#include "game/shop/iap_chest.h"
#include "game/shop/iap_chest_open_panel.h"
#include "game/shop/shop_item_views.h"

namespace game {

namespace {
// Caches the panel found last; Ins() searches again when it is gone or being destroyed.
engine::Handle<IAP_ChestPanel> gChestPanel;
}

IAP_ChestPanel* IAP_ChestPanel::Ins() {
    if (IAP_ChestPanel* p = gChestPanel.get(); p && !p->isDestroying()) return p;
    engine::World* world = engine::World::current();
    // Inactive objects are included, so a panel that is switched off in the scene can still be
    // found.
    IAP_ChestPanel* found = world ? world->findFirstObjectOfType<IAP_ChestPanel>(engine::IncludeInactive::Yes) : nullptr;
    gChestPanel = found;
    return found;
}

void IAP_ChestPanel::onCreate() {
    CanvasController::onCreate();
    if (engine::Button* close = _closeButton.get()) close->onClick.add(this, &IAP_ChestPanel::Close);
    if (engine::Button* buy = _buyButton.get()) buy->onClick.add(this, &IAP_ChestPanel::TryBuy);
}

void IAP_ChestPanel::ShowChest(IAP_Chest& chest) {
    // Moving to another chest must detach Refresh from the old one's timer, or that timer would go
    // on redrawing this panel.
    if (IAP_Chest* old = _curChest.get(); old && old != &chest && old->isRewarded())
        if (IAP_Timer* t = old->timer.get()) t->onTimerEnd.remove(this, &IAP_ChestPanel::Refresh);
    _curChest = &chest;
    if (chest.isRewarded())
        if (IAP_Timer* t = chest.timer.get()) t->onTimerEnd.add(this, &IAP_ChestPanel::Refresh);
    Refresh();
    Open();
}

void IAP_ChestPanel::Refresh() {
    IAP_Chest* chest = _curChest.get();
    const IAP_ChestSO* record = chest ? chest->chest() : nullptr;
    if (!record) return;
    if (engine::Image* i = _chestIcon.get()) i->sprite = record->icon.path;
    if (engine::Image* i = _costIcon.get()) i->sprite = chest->priceIcon();
    if (engine::Text* t = _costAmountText.get()) t->setText(chest->priceText());
    if (engine::Text* t = _titleText.get()) t->setText(record->tier + " Chest");
    bool normal = true;
    bool timerShown = false;
    if (record->isRewarded) {
        // Comes before the lock is shown, because this call starts the chest's timer if the last
        // free opening was just used.
        chest->RefreshCanWatchRewarded();
        normal = !chest->isLocked();
        timerShown = chest->isLocked();
    } else {
        normal = chest->CanAfford();
    }
    if (engine::GameObject* t = _timerParent.get()) t->setActive(timerShown);
    if (engine::Button* buy = _buyButton.get())
        if (auto* image = buy->gameObject().getComponent<engine::Image>())
            image->sprite = normal ? _normalButtonImage : _grayoutButtonImage;

    engine::GameObject* parent = _resourcesParent.get();
    if (!parent) return;
    RemoveItemViews(*parent);
    // The items are not drawn until ClaimChest, so the list shows just the first number of each
    // range: a range of 5 and 10 reads "x5".
    for (const IAP_ChestResourceData& entry : record->chestResources)
        AddItemView(_chestResource_PRF, *parent, ItemIcon(entry.isManagerCard, entry.managerTier, entry.resourceId),
                    engine::formatText("x{0}", entry.amountRange.x));
}

void IAP_ChestPanel::onUpdate() {
    if (!isOpen) return;
    engine::GameObject* timerView = _timerParent.get();
    IAP_Chest* chest = _curChest.get();
    // The timer view is active only while Refresh found the chest locked, so the text is not
    // rewritten otherwise.
    if (!timerView || !timerView->activeSelf() || !chest) return;
    if (IAP_Timer* t = chest->timer.get())
        if (engine::Text* text = _timerText.get()) text->setText(t->GetText());
}

void IAP_ChestPanel::failText(std::string_view text) {
    if (engine::Button* buy = _buyButton.get()) SpawnFailText(buy->gameObject(), text);
}

void IAP_ChestPanel::TryBuy() {
    IAP_Chest* chest = _curChest.get();
    const IAP_ChestSO* record = chest ? chest->chest() : nullptr;
    if (!record) return;
    if (record->isRewarded) {
        // Greying out changes only the button's image, so a locked chest can still be clicked and
        // has to be refused here; the same holds for an unaffordable one below.
        if (chest->isLocked()) {
            failText(kChestLocked);
            return;
        }
        ADManager* ads = ADManager::Ins();
        if (!ads) {
            failText(kChestRewardedFailed);
            return;
        }
        // The video ends later, when the panel may no longer exist, so both callbacks go through a
        // handle.
        engine::Handle<IAP_ChestPanel> self(this);
        ads->ShowRewarded(
            RewardedId::RewardedChest,
            [self] {
                if (IAP_ChestPanel* panel = self.get()) panel->ClaimChest();
            },
            [self] {
                if (IAP_ChestPanel* panel = self.get()) panel->failText(kChestRewardedFailed);
            });
        return;
    }
    if (!chest->CanAfford()) {
        failText("Not Enough");
        return;
    }
    // The price is booked as negative earnings: a cost of 50 adds -50. The check above must come
    // first.
    ResourceManager::Ins().AddEarn(record->costId, -double(record->costAmount), ResourceSource::Chest);
    ClaimChest();
}

void IAP_ChestPanel::ClaimChest() {
    IAP_Chest* chest = _curChest.get();
    const IAP_ChestSO* record = chest ? chest->chest() : nullptr;
    if (!record) return;
    // Counted before Refresh, so the second opening (1 to 2) locks the chest and starts its timer
    // right away.
    if (record->isRewarded) chest->setShownCount(chest->shownCount() + 1);
    Refresh();
    Close();
    // Drawn once and granted by one side only: ShowChestItems claims the items itself, and the
    // loop does so when there is no screen.
    std::vector<ChestItemData> items = record->GetRandItems();
    if (IAP_ChestOpenPanel* screen = IAP_ChestOpenPanel::Ins())
        screen->ShowChestItems(record->icon.path, std::move(items));
    else
        for (const ChestItemData& item : items) item.ClaimItem();
    IAP_Events::Ins().IAP_ChestOpend(record->tier);
}

void IAP_ChestPanel::Close() {
    // Pairs with the listener added in ShowChest. _curChest stays set, so a closed panel still
    // knows its last chest.
    if (IAP_Chest* chest = _curChest.get(); chest && chest->isRewarded())
        if (IAP_Timer* t = chest->timer.get()) t->onTimerEnd.remove(this, &IAP_ChestPanel::Refresh);
    CanvasController::Close();
}

}  // namespace game
