/*
 * Collects the rooms at creation, listens to their records and to the swipe detector, and keeps
 * the index of the current room. Room changes from swipes, from AddRoomIndex and from the overload
 * that takes a room all end in SetCurRoom(int), so focus events, camera move and onRoomChange keep
 * one order. onCreate must fill the list before it subscribes and focuses the first room;
 * onDestroy takes the handlers off again.
 */
#include "game/rooms_scene/rooms_manager.h"

#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/object/game_object.h"
#include "engine/object/single_instance.h"
#include "engine/object/world.h"
#include "game/rooms_scene/room.h"
#include "game/rooms_scene/room_change_gate.h"
#include "game/rooms_scene/rooms_cam_manager.h"

#include <algorithm>

namespace game {
namespace {
}

RoomsManager* RoomsManager::Ins() {
    return engine::sceneInstance<RoomsManager>();
}

void RoomsManager::onCreate() {
    collectRooms();
    for (const auto& handle : _rooms) {
        RoomSO* record = handle->roomSO();
        // Rooms may share a record. Adding the handler once per record makes one upgrade raise
        // onRoomUpgrade once, not once per room.
        if (!record || std::find(_subscribedRecords.begin(), _subscribedRecords.end(), record) !=
                           _subscribedRecords.end())
            continue;
        record->onUpgrade.add(this, &RoomsManager::TriggerUpgradeEvent);
        _subscribedRecords.push_back(record);
    }
    _swipeDetector = getComponent<SwipeDetector>();
    if (SwipeDetector* swipe = _swipeDetector.get())
        swipe->onSwipe.add(this, &RoomsManager::CheckSwipe);
    else
        engine::log::warning("RoomsManager has no SwipeDetector on its object; swipes change no rooms",
                             name());
    // Index 0 is already current here, so the first room receives a lost-focus event before its
    // first focus event.
    SetCurRoom(0);
}

void RoomsManager::onDestroy() {
    for (RoomSO* record : _subscribedRecords)
        record->onUpgrade.remove(this, &RoomsManager::TriggerUpgradeEvent);
    _subscribedRecords.clear();
    if (SwipeDetector* swipe = _swipeDetector.get()) swipe->onSwipe.remove(this, &RoomsManager::CheckSwipe);
}

void RoomsManager::collectRooms() {
    // The manager is created before the objects below it are active, so the objects that
    // will be active are those active themselves all the way up.
    _rooms.clear();
    std::vector<Room*> found;
    gameObject().visit([&](engine::GameObject& object) {
        if (!object.activeSelf()) return false;
        object.getComponents(found);
        return true;
    });
    _rooms.assign(found.begin(), found.end());
}

Room* RoomsManager::curRoom() const {
    // Also covers an empty list, where the index is 0 but names no room.
    if (_curRoomIndex < 0 || _curRoomIndex >= int(_rooms.size())) return nullptr;
    return _rooms[size_t(_curRoomIndex)].get();
}

Room* RoomsManager::prevRoom() const {
    // The upper bound is one looser than in curRoom because the slot read is the index minus 1.
    if (_curRoomIndex <= 0 || _curRoomIndex > int(_rooms.size())) return nullptr;
    return _rooms[size_t(_curRoomIndex - 1)].get();
}

void RoomsManager::SetCurRoom(int roomIndex) {
    // Raised before the index moves, so listeners still see the old room as the current one.
    if (Room* old = curRoom()) old->onRoomLostFocus.invoke();
    // std::clamp needs low <= high, and an empty list would give a high of -1, so that case takes
    // 0 directly. With 4 rooms, 9 becomes 3 and -1 becomes 0.
    _curRoomIndex = _rooms.empty() ? 0 : std::clamp(roomIndex, 0, int(_rooms.size()) - 1);
    if (Room* room = curRoom()) {
        room->onRoomFocus.invoke();
        if (RoomsCamManager* cam = RoomsCamManager::Ins()) cam->FocusAtPos(room->transform().position());
    }
    // Raised last, and also when there are no rooms; listeners read the new index.
    onRoomChange.invoke();
}

void RoomsManager::SetCurRoom(const Room& room) {
    auto it = std::find_if(_rooms.begin(), _rooms.end(), [&](const auto& h) { return h.get() == &room; });
    SetCurRoom(it == _rooms.end() ? -1 : int(it - _rooms.begin()));
}

bool RoomsManager::CanUnlockCurRoom() const {
    // Tested first because prevRoom is null at index 0, which would otherwise count as locked.
    if (_curRoomIndex == 0) return true;
    Room* prev = prevRoom();
    RoomSO* record = prev ? prev->roomSO() : nullptr;
    return record && record->IsUnlocked();
}

Room* RoomsManager::GetRoom(RoomId id) const {
    for (const auto& handle : _rooms) {
        Room* room = handle.get();
        RoomSO* record = room ? room->roomSO() : nullptr;
        if (record && record->roomId == id) return room;
    }
    return nullptr;
}

bool RoomsManager::IsRoomUnlocked(RoomId id) const {
    Room* room = GetRoom(id);
    if (!room) {
        engine::log::error(engine::formatText("Room Of Id Not Found {0}", roomIdName(id)), name());
        return false;
    }
    // GetRoom matches through the record's id, so a room it returns has a record.
    return room->roomSO()->IsUnlocked();
}

void RoomsManager::CheckSwipe(SwipeDirection direction) {
    if (RoomChangeGate::isUpgradePanelOpen()) return;
    int index = _curRoomIndex;
    if (direction == SwipeDirection::Left)
        ++index;
    else if (direction == SwipeDirection::Right)
        --index;
    // Checked here because the clamp in SetCurRoom would focus the end room again: at room 0,
    // Right gives -1 and nothing happens.
    if (index >= 0 && index < int(_rooms.size())) SetCurRoom(index);
}

}  // namespace game
