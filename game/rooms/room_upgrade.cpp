/*
 * Reads and raises the level of one per-room upgrade. The steps are authored data, while the level
 * sits in the save row selected by roomId, so it is fetched through roomSave() and not kept here.
 * Levels count from 1 and steps from 0, which puts the current step at level - 1. An upgrade
 * checks the maximum, then the cash, then pays, saves the new level and tells its listeners.
 */
#include "game/rooms/room_upgrade.h"

#include "engine/assets/field_list.h"
#include "engine/assets/record_types.h"
#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "game/analytics/progression_events.h"
#include "game/resources/resource_manager.h"
#include "game/rooms/saved_cash.h"

namespace game {

RoomSaveRow& RoomUpgrade::roomSave() {
    return _roomSave.get(roomId, [&] { return newRoomSaveRow(roomId); });
}

int RoomUpgrade::_curLevel() {
    return roomSave().GetUpgradeLevel(upgradeType);
}

void RoomUpgrade::set_curLevel(int level) {
    roomSave().SetUpgradeLevel(upgradeType, level);
    RoomSaveTable::Ins()->Alert();
}

const UpgradeData* RoomUpgrade::GetUpgradeAtIndex(int index) const {
    if (index < 0 || index >= int(upgradesAr.size())) return nullptr;
    return &upgradesAr[size_t(index)];
}

const UpgradeData* RoomUpgrade::GetCurUpData() {
    const UpgradeData* data = GetUpgradeAtIndex(_curLevel() - 1);
    if (!data)
        engine::log::error(engine::formatText("{0} upgrade {1} has no step for level {2}", roomIdName(roomId),
                                              roomUpgradeTypeName(upgradeType), _curLevel()));
    return data;
}

bool RoomUpgrade::CanAfford() {
    // Looks the step up directly instead of through GetCurUpData(), so a missing step just means
    // "no" and logs nothing.
    const UpgradeData* data = GetUpgradeAtIndex(_curLevel() - 1);
    return data && savedCash() >= double(data->cost);
}

bool RoomUpgrade::Upgrade(bool takeCost) {
    if (IsMax()) return false;
    int level = _curLevel();
    if (takeCost) {
        if (!CanAfford()) return false;
        // CanAfford() has just found this same step, so the pointer is not null; the level must
        // not change in between.
        ResourceManager::Ins()->AddEarn(ResourceSaveId::Cash, -double(GetUpgradeAtIndex(level - 1)->cost),
                                       ResourceSource::RoomRowUpgrade);
    }
    // Saved before the event is raised, because listeners such as Room::RefreshWorkers read the
    // level back.
    set_curLevel(level + 1);
    onUpgrade.invoke();
    ProgressionEvents::Ins()->RoomUpgradeUpgraded(roomId, upgradeType, level + 1);
    return true;
}

void UpgradeData::bindFields(engine::FieldBinder<UpgradeData>& fields) {
    fields.field("cost", &UpgradeData::cost)
        .field("value", &UpgradeData::value);
}

void RoomUpgrade::bindFields(engine::FieldBinder<RoomUpgrade>& fields) {
    fields.field("roomId", &RoomUpgrade::roomId)
        .field("upgradeType", &RoomUpgrade::upgradeType)
        .field("icon", &RoomUpgrade::icon)
        .field("title", &RoomUpgrade::title)
        .field("description", &RoomUpgrade::description)
        .field("upgradesAr", &RoomUpgrade::upgradesAr);
}

}  // namespace game
