#pragma once
// The offer timers' rows in "IAP_TimerSaveTable": the moment each countdown ends on the
// device's clock, and whether it runs. The moment is stored as whole seconds since
// 1970-01-01 UTC, so moving between time zones or daylight saving does not move it.

#include "engine/enum_table/enum_table.h"
#include "game/core/base_save_table.h"
#include "game/core/save_table_keys.h"

#include <chrono>
#include <cstdint>

namespace game {

enum class IAP_TimerSaveId {
    DailyChancePackTimer = 0,
    CommonChestTimer = 1,
    GemTimer = 2,
};

constexpr auto enumTable(IAP_TimerSaveId) {
    return engine::makeEnumTable<IAP_TimerSaveId>(
        "IAP_TimerSaveId", {
        {"DailyChancePackTimer", IAP_TimerSaveId::DailyChancePackTimer},
        {"CommonChestTimer", IAP_TimerSaveId::CommonChestTimer},
        {"GemTimer", IAP_TimerSaveId::GemTimer}});
}

class IAP_TimerSaveRow : public BaseSaveRow<IAP_TimerSaveId> {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    int64_t targetTime = 0;  // seconds since the epoch
    bool isTimerActive = false;

    IAP_TimerSaveRow() = default;
    explicit IAP_TimerSaveRow(TimePoint target) { setTarget(target); }

    TimePoint target() const { return TimePoint(std::chrono::seconds(targetTime)); }
    void setTarget(TimePoint at) {
        targetTime = std::chrono::duration_cast<std::chrono::seconds>(at.time_since_epoch()).count();
    }

    SAVE_ROW_FIELDS(IAP_TimerSaveRow, id, targetTime, isTimerActive)
};

class IAP_TimerSaveTable : public BaseSaveTable<IAP_TimerSaveId, IAP_TimerSaveRow, IAP_TimerSaveTable> {
public:
    IAP_TimerSaveTable() { tableName = SaveTableKeys::IAP_Timer; }
};

}  // namespace game
