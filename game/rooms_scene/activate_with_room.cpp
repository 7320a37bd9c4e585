/*
 * Shows an object once its required room is unlocked. The first frame subscribes to the rooms
 * manager and then runs the check directly, which covers a room that is already open. A check that
 * passes ends the subscription, and so does destruction.
 */
#include "game/rooms_scene/activate_with_room.h"

#include "engine/assets/field_list.h"
#include "engine/assets/record_types.h"
#include "engine/object/game_object.h"
#include "game/rooms_scene/rooms_manager.h"

namespace game {

void ActivateWithRoom::onFirstFrame() {
    if (RoomsManager* rooms = RoomsManager::Ins())
        rooms->onRoomUnlock.add(this, &ActivateWithRoom::RefreshIsActive);
    RefreshIsActive();
}

void ActivateWithRoom::onDestroy() {
    unsubscribe();
}

void ActivateWithRoom::RefreshIsActive() {
    RoomsManager* rooms = RoomsManager::Ins();
    const bool active = !rooms || !rooms->GetRoom(_requiredRoomId) || rooms->IsRoomUnlocked(_requiredRoomId);
    gameObject().setActive(active);
    if (!active) return;
    // Dropped before OnActive(), so later unlock events do not run it again.
    unsubscribe();
    OnActive();
}

void ActivateWithRoom::unsubscribe() {
    if (RoomsManager* rooms = RoomsManager::Ins())
        rooms->onRoomUnlock.remove(this, &ActivateWithRoom::RefreshIsActive);
}

void ActivateWithRoom::bindFields(engine::FieldBinder<ActivateWithRoom>& fields) {
    fields.field("_requiredRoomId", &ActivateWithRoom::_requiredRoomId);
}

}  // namespace game
