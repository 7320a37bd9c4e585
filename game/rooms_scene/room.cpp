/*
 * Keeps the objects of a room in step with its record. Creation subscribes the three Refresh
 * methods to the record's events and runs each once, so the saved state shows without waiting for
 * an event. Platforms follow the room level, workers the Worker upgrade, and contents and lock the
 * unlock rule. Platform and unlock changes end in rebuildNavMesh(), which holds the work back
 * until the first frame has come.
 */
#include "game/rooms_scene/room.h"

#include "engine/assets/field_list.h"
#include "engine/assets/record_types.h"
#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/nav/nav_surface.h"
#include "game/rooms_scene/room_manager_buttons.h"
#include "game/rooms_scene/room_so_finder.h"

#include <cmath>

namespace game {

// Fields are listed by hand, so a new authored field must be added here or copies lose it.
// _started and _navRebuildDue keep their defaults: a copy waits for its own first frame.
Room::Room(const Room& other)
    : Component(other),
      _roomSO(other._roomSO),
      _room(other._room),
      _roomLock(other._roomLock),
      _managerAssignButtonPos(other._managerAssignButtonPos),
      _refreshNavMesh(other._refreshNavMesh),
      _navMeshSurface(other._navMeshSurface),
      _productionPlatform(other._productionPlatform),
      _workers(other._workers),
      _record(other._record) {}

RoomSO* Room::roomSO() const {
    // The lookup result is kept, and a record bound by setRoomSO skips the lookup. A null result
    // is not remembered, so the next call looks again.
    if (!_record) _record = RoomSO_Finder::GetRoomSO(_roomSO);
    return _record;
}

engine::Transform* Room::managerAssignButtonPos() const {
    engine::GameObject* pos = _managerAssignButtonPos.get();
    return pos ? &pos->transform() : nullptr;
}

void Room::onCreate() {
    RoomSO* record = roomSO();
    if (!record) {
        engine::log::error("Room has no room record; it stays as authored", name());
        return;
    }
    record->onUpgrade.add(this, &Room::RefreshSpawners);
    RefreshSpawners();
    record->onUnlock.add(this, &Room::RefreshRoom);
    RefreshRoom();
    if (RoomUpgrade* workers = record->GetRoomUpgradeOfType(RoomUpgradeType::Worker))
        workers->onUpgrade.add(this, &Room::RefreshWorkers);
    RefreshWorkers();
}

void Room::onFirstFrame() {
    // Must be set before the rebuild, which would otherwise only mark itself as due again.
    _started = true;
    if (_navRebuildDue) rebuildNavMesh();
}

void Room::onDestroy() {
    RoomSO* record = roomSO();
    if (!record) return;
    record->onUpgrade.remove(this, &Room::RefreshSpawners);
    record->onUnlock.remove(this, &Room::RefreshRoom);
    if (RoomUpgrade* workers = record->GetRoomUpgradeOfType(RoomUpgradeType::Worker))
        workers->onUpgrade.remove(this, &Room::RefreshWorkers);
}

void Room::RefreshSpawners() {
    RoomSO* record = roomSO();
    if (!record) return;
    // With a count of 2, platforms 0 and 1 are switched on and the rest off.
    const int count = record->GetCurProductionPlatformCount(0);
    for (size_t i = 0; i < _productionPlatform.size(); ++i)
        for (const auto& platform : _productionPlatform[i].platforms)
            if (engine::GameObject* object = platform.get()) object->setActive(int(i) < count);
    rebuildNavMesh();
}

void Room::RefreshRoom() {
    RoomSO* record = roomSO();
    if (!record) return;
    const bool unlocked = record->IsUnlocked();
    // Nobody walks in a locked room: its surface stays off, unbuilt, until the unlock.
    if (engine::NavSurface* surface = _navMeshSurface.get()) surface->setEnabled(unlocked);
    if (engine::GameObject* contents = _room.get()) contents->setActive(unlocked);
    if (engine::GameObject* lock = _roomLock.get()) lock->setActive(!unlocked);
    if (!unlocked) return;
    // An unlock event may come again for an open room; it keeps the button it has.
    if (!_managerAssignButton) _managerAssignButton = RoomManagerButtons::AddButtonToRoom(*this);
    // Comes last because the rebuild skips a surface that is not active and enabled, and the
    // contents should be switched on by then.
    rebuildNavMesh();
}

void Room::RefreshWorkers() {
    // No count means the record or the upgrade is missing, and the workers are left as they are; a
    // count of 0 switches them all off.
    if (std::optional<int> count = upgradeCount(RoomUpgradeType::Worker)) activateFirst(_workers, *count);
}

void Room::activateFirst(const std::vector<engine::Handle<engine::GameObject>>& objects, int count) {
    for (size_t i = 0; i < objects.size(); ++i)
        if (engine::GameObject* object = objects[i].get()) object->setActive(int(i) < count);
}

std::optional<int> Room::upgradeCount(RoomUpgradeType type) const {
    RoomSO* record = roomSO();
    if (!record) return std::nullopt;
    RoomUpgrade* upgrade = record->GetRoomUpgradeOfType(type);
    if (!upgrade) {
        engine::log::error(
            engine::formatText("{0} of id {1} has no {2} upgrade; its workers stay as authored",
                               RoomSO::TypeName, roomIdName(record->roomId), roomUpgradeTypeName(type)),
            name());
        return std::nullopt;
    }
    const UpgradeData* step = upgrade->GetCurUpData();
    // Written as a negated test so that NaN, which fails any comparison, also gives 0. A value of
    // 2.9 gives 2 workers, and 0.5 gives none.
    if (!step || !(step->value > 0)) return 0;
    // Truncated, and bounded so that a wild value cannot overflow the conversion.
    return int(std::trunc(std::fmin(step->value, 1e6f)));
}

void Room::rebuildNavMesh() {
    if (!_refreshNavMesh) return;
    // While the scene is being created the room's children are not all active yet: the
    // surface is rebuilt once, on the first frame, when everything is in place.
    if (!_started) {
        _navRebuildDue = true;
        return;
    }
    // Cleared even when the surface turns out to be disabled: the request is dropped, and
    // RefreshRoom asks again once it has enabled the surface.
    _navRebuildDue = false;
    engine::NavSurface* surface = _navMeshSurface.get();
    if (surface && surface->isActiveAndEnabled()) surface->rebuild();
}

void Room::bindFields(engine::FieldBinder<Room>& fields) {
    bindRoomFields(fields);
}

}  // namespace game
