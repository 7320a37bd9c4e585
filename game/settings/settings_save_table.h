#pragma once
// "Settings_Table": the player's switches (music, sound effects, vibration), one row under
// `Main`, all on by default.

#include "game/core/base_save_table.h"
#include "game/core/save_table_keys.h"

namespace game {

enum class SettingsSaveId { Main = 0 };

class SettingsSaveRow : public BaseSaveRow<SettingsSaveId> {
public:
    bool isMusicOn = true;
    bool isSFXOn = true;
    bool isVibraitonOn = true;
    SAVE_ROW_FIELDS(SettingsSaveRow, id, isMusicOn, isSFXOn, isVibraitonOn)
};

class SettingsSaveTable : public BaseSaveTable<SettingsSaveId, SettingsSaveRow, SettingsSaveTable> {
public:
    SettingsSaveTable() { tableName = SaveTableKeys::Settings; }
};

}  // namespace game
