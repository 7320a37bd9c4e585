#pragma once
// One per-room upgrade (workers, shoes, tools, grow delay, customers, second-line workers):
// a list of steps, one per upgrade level. Step i belongs to level i + 1: machines, spawners
// and workers read its `value` while the upgrade stands at that level, and its `cost` pays
// for the next level. The level lives in the room's save row.

#include "engine/assets/field_binder.h"
#include "engine/assets/asset_file_path.h"
#include "engine/event/event.h"
#include "engine/object/handle.h"
#include "game/core/save_row_ref.h"
#include "game/rooms/room_save_table.h"
#include "game/ids/room_types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct UpgradeData {
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<UpgradeData>& fields);
    int64_t cost = 0;  // cash
    float value = 0;
};

class RoomUpgrade {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<RoomUpgrade>& fields);
    engine::Event<> onUpgrade;  // raised after the level rose

    RoomId roomId = RoomId::Room1;  // must be the owning room's id: it selects the save row
    RoomUpgradeType upgradeType = RoomUpgradeType::Worker;
    engine::SpritePath icon;
    std::string title;
    std::string description;
    std::vector<UpgradeData> upgradesAr;

    RoomSaveRow& roomSave();
    int _curLevel();
    void set_curLevel(int level);  // saved

    // The step at `index`, or null when there is none.
    const UpgradeData* GetUpgradeAtIndex(int index) const;
    bool IsMax() { return _curLevel() >= int(upgradesAr.size()); }
    // The step of the current level; null (logged) when the steps run short.
    const UpgradeData* GetCurUpData();
    bool CanAfford();
    // Refused at the last step, and for lack of cash when `takeCost`.
    bool Upgrade(bool takeCost);

private:
    SaveRowRef<RoomSaveTable> _roomSave;
};

}  // namespace game
