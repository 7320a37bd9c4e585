#pragma once
// One production room of the level scene, bound to its room record. It shows the room's
// contents while unlocked and its lock dressing while locked, switches production platforms
// on by the room level and workers by the `Worker` upgrade, and asks for the room's manager
// button once unlocked. It refreshes itself whenever the record unlocks or upgrades. With
// `_refreshNavMesh` its surface is rebuilt after each change; changes made while the scene
// is still being created are rebuilt once, on the room's first frame.
//
// The authored `_roomSO` names the record by path; the room works on the run's own copy of
// it (RoomSO_Finder), shared by everything that reads the same record. Rooms built in code
// bind a record with setRoomSO before they are created.

#include "engine/assets/field_binder.h"
#include "engine/assets/record_ref.h"
#include "engine/event/event.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/handle.h"
#include "game/rooms_scene/platforms.h"
#include "game/rooms/room_so.h"

#include <optional>
#include <vector>

namespace engine {
class NavSurface;
}

namespace game {

class ManagerAssignButton;

class Room : public engine::Component {
public:
    // The fields every room kind has in data; each kind's bindFields starts with them.
    template <class T>
    static void bindRoomFields(engine::FieldBinder<T>& fields) {
        fields.field("_roomSO", &T::_roomSO)
            .field("_room", &T::_room)
            .field("_roomLock", &T::_roomLock)
            .field("_managerAssignButtonPos", &T::_managerAssignButtonPos)
            .field("_refreshNavMesh", &T::_refreshNavMesh)
            .field("_navMeshSurface", &T::_navMeshSurface)
            .field("_productionPlatform", &T::_productionPlatform)
            .field("_workers", &T::_workers);
    }
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<Room>& fields);
    engine::RecordRef<RoomSO> _roomSO;                           // the room's record, by path
    engine::Handle<engine::GameObject> _room;                    // contents, shown while unlocked
    engine::Handle<engine::GameObject> _roomLock;                // lock dressing, shown while locked
    engine::Handle<engine::GameObject> _managerAssignButtonPos;  // where the manager button floats
    bool _refreshNavMesh = false;                                // rebuild the surface after changes
    engine::Handle<engine::NavSurface> _navMeshSurface;
    std::vector<Platforms> _productionPlatform;                // platform 0, 1, 2... in unlock order
    std::vector<engine::Handle<engine::GameObject>> _workers;  // in activation order

    engine::Event<> onRoomFocus;      // became the current room
    engine::Event<> onRoomLostFocus;  // stopped being the current room

    Room() = default;
    Room(const Room& other);  // authored fields and the bound record; never subscriptions or the button

    // The record this room works on; null when none is authored.
    RoomSO* roomSO() const;
    // Binds a record built in code; it must outlive the room (records live for the run).
    void setRoomSO(RoomSO& record) { _record = &record; }
    engine::Transform* managerAssignButtonPos() const;
    // The manager button made for this room once it was unlocked, or null.
    template <class Button = ManagerAssignButton>
    Button* managerAssignButton() const {
        return dynamic_cast<Button*>(_managerAssignButton.get());
    }

    // Platform i is active exactly when i < the record's platform count at its level.
    void RefreshSpawners();
    // Contents or lock by the unlock rule; an unlocked room gets its manager button.
    void RefreshRoom();
    // Worker i is active exactly when i < the `Worker` value, truncated.
    void RefreshWorkers();

    void onCreate() override;
    void onFirstFrame() override;
    void onDestroy() override;

protected:
    // Sets `objects` active exactly while their index is below `count`.
    static void activateFirst(const std::vector<engine::Handle<engine::GameObject>>& objects, int count);
    // The truncated current value of the record's upgrade of `type`; none, logged, when missing.
    std::optional<int> upgradeCount(RoomUpgradeType type) const;
    void rebuildNavMesh();

private:
    mutable RoomSO* _record = nullptr;  // records live for the run, longer than any room
    engine::Handle<engine::Component> _managerAssignButton;
    bool _started = false;        // the first frame has come: the whole scene is active
    bool _navRebuildDue = false;  // a rebuild was asked for before the first frame
};

}  // namespace game
