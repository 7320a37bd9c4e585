/*
 * Shows the panel-opening button only for an unlocked current room and turns arrow presses into
 * room changes. Both the room change and the room unlock events lead to Refresh, since unlocking
 * alters the answer without changing the room.
 */
#include "game/rooms_ui/room_upgrade_button.h"

#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "game/analytics/ui_events.h"
#include "game/rooms_scene/room.h"
#include "game/rooms_scene/room_change_gate.h"
#include "game/rooms/room_so.h"
#include "game/rooms_scene/rooms_manager.h"
#include "game/rooms_ui/room_upgrade_panel.h"

namespace game {

void RoomUpgradeButton::onFirstFrame() {
    _button = getComponent<engine::Button>();
    if (engine::Button* b = _button.get()) b->onClick.add(this, &RoomUpgradeButton::OpenPanel);
    // Both arrows share one handler and differ only in the step they pass.
    if (engine::Button* prev = _prevRoomArrow.get()) prev->onClick.add(this, [this] { BTN_ChangeRoom(-1); });
    if (engine::Button* next = _nextRoomArrow.get()) next->onClick.add(this, [this] { BTN_ChangeRoom(1); });
    if (RoomsManager* rooms = RoomsManager::Ins()) {
        rooms->onRoomChange.add(this, &RoomUpgradeButton::Refresh);
        rooms->onRoomUnlock.add(this, &RoomUpgradeButton::Refresh);
        // Set only when a manager was there to subscribe to, so onDestroy removes just what was
        // added.
        _subscribed = true;
    }
    Refresh();
}

void RoomUpgradeButton::onDestroy() {
    if (!_subscribed) return;
    if (RoomsManager* rooms = RoomsManager::Ins()) {
        rooms->onRoomChange.remove(this, &RoomUpgradeButton::Refresh);
        rooms->onRoomUnlock.remove(this, &RoomUpgradeButton::Refresh);
    }
}

void RoomUpgradeButton::OpenPanel() {
    RoomUpgradePanel* panel = RoomUpgradePanel::Ins();
    if (!panel) return;
    panel->Open();
    // Reported only when a panel exists; without one the press has returned above.
    UI_Events::Ins()->UpgradeRoomOpened();
}

// Hidden as well when there is no rooms manager or no current room. The listeners stay registered
// while hidden, so a later event can show it again.
void RoomUpgradeButton::Refresh() {
    RoomsManager* rooms = RoomsManager::Ins();
    Room* room = rooms ? rooms->curRoom() : nullptr;
    RoomSO* record = room ? room->roomSO() : nullptr;
    gameObject().setActive(record && record->IsUnlocked());
}

void RoomUpgradeButton::BTN_ChangeRoom(int value) {
    if (!RoomChangeGate::canChangeIndex()) return;
    if (RoomsManager* rooms = RoomsManager::Ins()) rooms->AddRoomIndex(value);
}

}  // namespace game
