/*
 * Binds one row to one room upgrade and redraws it from that upgrade's event and from cash
 * changes. The panel creates the row and calls SetUpgradeData, which subscribes and draws;
 * disabling the row ends both subscriptions.
 */
#include "game/rooms_ui/room_upgrade_row.h"

#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/buttons_haptic_manager.h"
#include "game/resources/resource_format.h"
#include "game/resources/resource_manager.h"
#include "game/rooms/room_upgrade.h"
#include "game/rooms_ui/purchase_feedback.h"
#include "game/rooms_ui/room_upgrade_panel.h"

namespace game {

void RoomUpgradeRow::SetUpgradeData(RoomUpgrade& upgrade) {
    // Must precede the new assignment, since it removes the listener from the upgrade still held
    // in _roomUpgrade.
    unsubscribe();
    _roomUpgrade = &upgrade;
    if (engine::Image* icon = _icon.get()) icon->sprite = upgrade.icon.path;
    if (engine::Text* title = _titleText.get()) title->setText(upgrade.title);
    if (engine::Text* description = _descriptionText.get()) description->setText(upgrade.description);
    if (engine::Image* icon = _upgradeCostIcon.get()) icon->sprite = cashIconSprite();
    // The click and haptic registration outlive a rebind, so they are done once; repeating them
    // would run TryUpgrade several times per press.
    if (engine::Button* b = _upgradeButton.get(); b && !_clickBound) {
        b->onClick.add(this, &RoomUpgradeRow::TryUpgrade);
        ButtonsHapticManagerr::Register(*b);
        _clickBound = true;
    }
    upgrade.onUpgrade.add(this, &RoomUpgradeRow::Refresh);
    ResourceManager::Ins()->AddResourceEvent(ResourceSaveId::Cash, this, &RoomUpgradeRow::RefreshCanAfford);
    _subscribed = true;
    Refresh();
}

// A disabled row stays unsubscribed until SetUpgradeData is called again. The panel does that by
// building fresh rows at each opening.
void RoomUpgradeRow::onDisable() {
    unsubscribe();
}

void RoomUpgradeRow::unsubscribe() {
    if (!_subscribed) return;
    if (_roomUpgrade) _roomUpgrade->onUpgrade.remove(this, &RoomUpgradeRow::Refresh);
    ResourceManager::Ins()->RemoveResourceEvent(ResourceSaveId::Cash, this, &RoomUpgradeRow::RefreshCanAfford);
    _subscribed = false;
}

void RoomUpgradeRow::Refresh() {
    RoomUpgrade* upgrade = _roomUpgrade;
    if (!upgrade) return;
    const bool max = upgrade->IsMax();
    if (engine::GameObject* text = _maxLevelText.get()) text->setActive(max);
    // Comes before RefreshCanAfford, which skips a button that is not active.
    if (engine::Button* b = _upgradeButton.get()) b->gameObject().setActive(!max);
    if (max) return;
    RefreshCanAfford();
    if (const UpgradeData* step = upgrade->GetCurUpData())
        if (engine::Text* cost = _upgradeCostText.get()) cost->setText(ResourceFormat::Format(double(step->cost)));
}

void RoomUpgradeRow::RefreshCanAfford() {
    RoomUpgradePanel* panel = RoomUpgradePanel::Ins();
    engine::Button* button = _upgradeButton.get();
    // Affordability is drawn only while the panel is open, so cash changes cost little otherwise.
    if (!panel || !panel->isOpen || !button || !button->gameObject().activeInHierarchy() || !_roomUpgrade) return;
    auto* image = dynamic_cast<engine::Image*>(button->targetGraphic.get());
    if (!image) image = button->getComponent<engine::Image>();
    if (image)
        image->sprite = _roomUpgrade->CanAfford() ? _affordableButtonBackground.path
                                                  : _unaffordableButtonBackground.path;
}

// A successful step needs no redraw here, as Refresh listens to the upgrade's onUpgrade.
void RoomUpgradeRow::TryUpgrade() {
    if (_roomUpgrade && _roomUpgrade->Upgrade(true)) return;
    if (engine::Button* b = _upgradeButton.get()) SpawnFailText(b->gameObject(), kNotEnoughMoney);
}

}  // namespace game
