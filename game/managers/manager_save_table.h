/*
 * Defines the saved progress of one manager and the table that keeps such rows by ManagerId under
 * the Manager key.
 */
#pragma once
// "ManagerSaveTable": what the player has of each manager.

#include "game/core/base_save_table.h"
#include "game/core/save_table_keys.h"
#include "game/ids/manager_types.h"

namespace game {

class ManagerSaveRow : public BaseSaveRow<ManagerId> {
public:
    bool isUnlocked = false;
    bool isHired = false;
    int cardAmount = 0;
    int level = 1;
    ManagerSaveRow() = default;
    ManagerSaveRow(bool unlocked, bool hired, int cards, int lvl)
        : isUnlocked(unlocked), isHired(hired), cardAmount(cards), level(lvl) {}
    SAVE_ROW_FIELDS(ManagerSaveRow, id, isUnlocked, isHired, cardAmount, level)
};

class ManagerSaveTable : public BaseSaveTable<ManagerId, ManagerSaveRow, ManagerSaveTable> {
public:
    ManagerSaveTable() { tableName = SaveTableKeys::Manager; }
    static void ClampToGameRange(ManagerId, ManagerSaveRow& row, std::vector<std::string>& clamped) {
        // Level 0 would point ManagerSO at entry -1 of its level table, so 1 is the lowest level.
        // The upper bound is a general one and does not follow the length of a manager's table.
        clampSaved(row.level, 1, largestSavedCount, "level", clamped);
    }
};

}  // namespace game
