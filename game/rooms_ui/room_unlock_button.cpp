/*
 * Drives the unlock button from two events: a room change decides whether it is shown and at what
 * price, a cash change decides only whether it can be pressed. A press tries the purchase on the
 * current room's record and, if that succeeds, hides the button and tells the other listeners.
 */
#include "game/rooms_ui/room_unlock_button.h"

#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/resources/resource_format.h"
#include "game/resources/resource_manager.h"
#include "game/rooms_scene/room.h"
#include "game/rooms/room_so.h"
#include "game/rooms_scene/rooms_manager.h"
#include "game/rooms_ui/current_room.h"
#include "game/rooms_ui/purchase_feedback.h"

namespace game {

void RoomUnlockButton::onFirstFrame() {
    _canvasGroup = getComponent<engine::CanvasGroup>();
    _button = getComponent<engine::Button>();
    if (engine::Button* b = _button.get()) b->onClick.add(this, &RoomUnlockButton::TryUnlock);
    if (engine::Image* icon = _costIcon.get()) icon->sprite = cashIconSprite();
    ResourceManager::Ins()->AddResourceEvent(ResourceSaveId::Cash, this, &RoomUnlockButton::RefreshCanAfford);
    if (RoomsManager* rooms = RoomsManager::Ins()) rooms->onRoomChange.add(this, &RoomUnlockButton::Refresh);
    _subscribed = true;
    Refresh();
}

// Subscriptions end here and not when the button hides, because Refresh deactivates its own object
// and a later room change must be able to bring it back.
void RoomUnlockButton::onDestroy() {
    // Destroyed before its first frame, the component has added no listeners and has none to
    // remove.
    if (!_subscribed) return;
    ResourceManager::Ins()->RemoveResourceEvent(ResourceSaveId::Cash, this, &RoomUnlockButton::RefreshCanAfford);
    if (RoomsManager* rooms = RoomsManager::Ins()) rooms->onRoomChange.remove(this, &RoomUnlockButton::Refresh);
}

void RoomUnlockButton::Refresh() {
    RoomsManager* rooms = RoomsManager::Ins();
    RoomSO* record = currentRoomRecord();
    bool shown = rooms && record && rooms->CanUnlockCurRoom() && !record->IsUnlocked();
    // Must come before RefreshCanAfford, which returns at once while the object is inactive.
    gameObject().setActive(shown);
    if (!shown) return;
    RefreshCanAfford();
    if (engine::Text* cost = _costText.get()) cost->setText(ResourceFormat::Format(record->unlockCost));
}

void RoomUnlockButton::RefreshCanAfford() {
    if (!gameObject().activeInHierarchy()) return;
    RoomSO* record = currentRoomRecord();
    bool canAfford = record && record->CanAffordUnlock();
    if (engine::Button* b = _button.get()) b->setInteractable(canAfford);
    // While the price is out of reach, pointers pass through to whatever lies behind the button.
    if (engine::CanvasGroup* group = _canvasGroup.get()) group->blocksRaycasts = canAfford;
}

void RoomUnlockButton::TryUnlock() {
    RoomSO* record = currentRoomRecord();
    if (!record || !record->Unlock(true)) return;
    // This button does not listen to onRoomUnlock, so it redraws itself before raising the event
    // for the others.
    Refresh();
    if (RoomsManager* rooms = RoomsManager::Ins()) rooms->onRoomUnlock.invoke();
}

}  // namespace game
