/*
 * Shows or hides its own object after each room change or unlock, depending on the lock of the
 * previous room.
 */
#include "game/rooms_ui/room_cant_unlock_button.h"

#include "engine/object/game_object.h"
#include "game/rooms_scene/room.h"
#include "game/rooms/room_so.h"
#include "game/rooms_scene/rooms_manager.h"

namespace game {

void RoomCantUnlockButton::onFirstFrame() {
    if (RoomsManager* rooms = RoomsManager::Ins()) {
        rooms->onRoomChange.add(this, &RoomCantUnlockButton::Refresh);
        rooms->onRoomUnlock.add(this, &RoomCantUnlockButton::Refresh);
        _subscribed = true;
    }
    Refresh();
}

void RoomCantUnlockButton::onDestroy() {
    if (!_subscribed) return;
    if (RoomsManager* rooms = RoomsManager::Ins()) {
        rooms->onRoomChange.remove(this, &RoomCantUnlockButton::Refresh);
        rooms->onRoomUnlock.remove(this, &RoomCantUnlockButton::Refresh);
    }
}

void RoomCantUnlockButton::Refresh() {
    RoomsManager* rooms = RoomsManager::Ins();
    // Null at the first room, which therefore hides the marker.
    Room* prev = rooms ? rooms->prevRoom() : nullptr;
    RoomSO* record = prev ? prev->roomSO() : nullptr;
    // This may switch off the component's own object. The handlers stay registered until
    // onDestroy, so a later event can show it again.
    gameObject().setActive(record && !record->IsUnlocked());
}

}  // namespace game
