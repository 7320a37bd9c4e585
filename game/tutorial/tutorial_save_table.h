#pragma once
// "Tutorial_Table": how far the stage tutorial got, one row under `Tutorial`. A stage index
// below 0 is read as 0; one past the last stage is the manager's to judge.

#include "game/core/base_save_table.h"
#include "game/core/save_table_keys.h"

#include <string>
#include <vector>

namespace game {

enum class TutorialSaveId { Tutorial = 0 };

class TutorialSaveRow : public BaseSaveRow<TutorialSaveId> {
public:
    bool isTutorialEnded = false;
    int stageIndex = 0;
    SAVE_ROW_FIELDS(TutorialSaveRow, id, isTutorialEnded, stageIndex)
};

class TutorialSaveTable : public BaseSaveTable<TutorialSaveId, TutorialSaveRow, TutorialSaveTable> {
public:
    TutorialSaveTable() { tableName = SaveTableKeys::Tutorial; }
    static void ClampToGameRange(TutorialSaveId, TutorialSaveRow& row, std::vector<std::string>& clamped);
};

}  // namespace game
