#pragma once
// "Rooms_Table": what changes of a room during play: its level, whether it was unlocked, the
// hired manager and the level of each per-room upgrade.

#include "game/core/base_save_table.h"
#include "game/core/save_table_keys.h"
#include "game/ids/manager_types.h"
#include "game/ids/room_types.h"

#include <map>
#include <memory>
#include <optional>

namespace game {

// Room and upgrade levels stay within [1, MaxRoomLevel]: every room record ends far below it,
// and prices computed from a level stay finite there.
inline constexpr int MaxRoomLevel = 1000;

class RoomSaveRow : public BaseSaveRow<RoomId> {
public:
    int curRoomLevel = 1;
    bool isUnlocked = false;
    ManagerId hiredManagerId = ManagerId::None;
    std::optional<std::map<RoomUpgradeType, int>> upgradeLevelsDict;  // absent until first asked

    // Makes sure the dictionary holds `type` (at level 1 when new); raises no alert.
    void LoadUpgradeDict(RoomUpgradeType type);
    int GetUpgradeLevel(RoomUpgradeType type);
    void SetUpgradeLevel(RoomUpgradeType type, int level);

    friend void to_json(nlohmann::json& j, const RoomSaveRow& row);
    friend void from_json(const nlohmann::json& j, RoomSaveRow& row);
};

// A fresh row of a room: level 1, locked, no manager, no upgrade levels yet.
inline std::unique_ptr<RoomSaveRow> newRoomSaveRow(RoomId roomId) {
    auto row = std::make_unique<RoomSaveRow>();
    row->id = roomId;
    return row;
}

class RoomSaveTable : public BaseSaveTable<RoomId, RoomSaveRow, RoomSaveTable> {
public:
    RoomSaveTable() { tableName = SaveTableKeys::Rooms; }
    static void ClampToGameRange(RoomId, RoomSaveRow& row, std::vector<std::string>& clamped);
};

}  // namespace game
