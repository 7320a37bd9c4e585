#pragma once
// The saved wall-clock countdowns of the offers: one row per timer id with its end.

#include "game/core/base_save_table.h"
#include "game/core/save_table_keys.h"

#include <cstdint>

namespace game {

enum class IAP_TimerSaveId {
    DailyChancePackTimer = 0,
    CommonChestTimer = 1,
    GemTimer = 2,
};

class IAP_TimerSaveRow : public BaseSaveRow<IAP_TimerSaveId> {
public:
    int64_t targetTime = 0;  // seconds since the epoch, wall clock
    bool isTimerActive = false;
    IAP_TimerSaveRow() = default;
    explicit IAP_TimerSaveRow(int64_t target) : targetTime(target) {}
    SAVE_ROW_FIELDS(IAP_TimerSaveRow, id, targetTime, isTimerActive)
};

class IAP_TimerSaveTable : public BaseSaveTable<IAP_TimerSaveId, IAP_TimerSaveRow, IAP_TimerSaveTable> {
public:
    IAP_TimerSaveTable() { tableName = SaveTableKeys::IAP_Timer; }
};

}  // namespace game
