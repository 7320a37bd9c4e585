#pragma once
// The rooms of the level scene and the current one. It collects the rooms on and below its
// object in hierarchy order, moves the camera rig to the current room, turns horizontal
// swipes into room changes and re-raises the rooms' events for the interface. The current
// room index starts at 0 with every load of the level; it is not saved.
//
//   RoomsManager::Ins()->AddRoomIndex(1);   // next room; out of range is clamped
//   rooms->onRoomChange.add(this, &RoomButton::Refresh);

#include "engine/event/event.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "game/ids/room_types.h"
#include "game/rooms_scene/swipe.h"

#include <vector>

namespace game {

class Room;
class RoomSO;

class RoomsManager : public engine::Component {
public:
    // The manager of the loaded scenes, found on first use; null when there is none.
    static RoomsManager* Ins();

    engine::Event<> onRoomChange;   // after every SetCurRoom
    engine::Event<> onRoomUnlock;   // raised by the unlock button after an unlock
    engine::Event<> onRoomUpgrade;  // after any room's level rose

    const std::vector<engine::Handle<Room>>& rooms() const { return _rooms; }
    int curRoomIndex() const { return _curRoomIndex; }
    Room* curRoom() const;   // null while the level has no rooms
    Room* prevRoom() const;  // null for the first room

    // Every call runs all steps, even for the current index: the old room loses focus, the
    // index is clamped to the rooms, the new room gains focus, the camera moves to it and
    // onRoomChange is raised.
    void SetCurRoom(int roomIndex);
    // A room that is not in the level counts as index 0.
    void SetCurRoom(const Room& room);
    void AddRoomIndex(int add) { SetCurRoom(_curRoomIndex + add); }

    // True for the first room, else whether the room before the current one is unlocked.
    bool CanUnlockCurRoom() const;
    // The first room whose record has `id`, or null.
    Room* GetRoom(RoomId id) const;
    // The unlock rule of that room; false, logged, when the level has no such room.
    bool IsRoomUnlocked(RoomId id) const;
    void TriggerUpgradeEvent() { onRoomUpgrade.invoke(); }
    // Left goes to the next room, Right to the previous one, Up and Down re-focus the current
    // one; a change beyond the first or last room does nothing. Ignored while the room
    // upgrade panel is open.
    void CheckSwipe(SwipeDirection direction);

    void onCreate() override;
    void onDestroy() override;

private:
    void collectRooms();

    int _curRoomIndex = 0;
    std::vector<engine::Handle<Room>> _rooms;
    // Records live for the run, longer than this manager: it leaves them on destruction.
    std::vector<RoomSO*> _subscribedRecords;
    engine::Handle<SwipeDetector> _swipeDetector;
};

}  // namespace game
