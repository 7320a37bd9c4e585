#include "game/rooms/room_save_table.h"

#include "game/core/saved_value_checks.h"

#include <string>

namespace game {

void RoomSaveRow::LoadUpgradeDict(RoomUpgradeType type) {
    if (!upgradeLevelsDict) upgradeLevelsDict.emplace();
    upgradeLevelsDict->try_emplace(type, 1);
}

int RoomSaveRow::GetUpgradeLevel(RoomUpgradeType type) {
    LoadUpgradeDict(type);
    return upgradeLevelsDict->at(type);
}

void RoomSaveRow::SetUpgradeLevel(RoomUpgradeType type, int level) {
    LoadUpgradeDict(type);
    (*upgradeLevelsDict)[type] = level;
}

// The upgrade levels are stored as an object keyed by the type's number, or null while absent.
void to_json(nlohmann::json& j, const RoomSaveRow& row) {
    nlohmann::json levels = nullptr;
    if (row.upgradeLevelsDict) {
        levels = nlohmann::json::object();
        for (const auto& [type, level] : *row.upgradeLevelsDict) levels[std::to_string(int(type))] = level;
    }
    j = {{"id", row.id},
         {"curRoomLevel", row.curRoomLevel},
         {"isUnlocked", row.isUnlocked},
         {"hiredManagerId", row.hiredManagerId},
         {"upgradeLevelsDict", std::move(levels)}};
}

void from_json(const nlohmann::json& j, RoomSaveRow& row) {
    row.id = j.value("id", row.id);
    row.curRoomLevel = j.value("curRoomLevel", row.curRoomLevel);
    row.isUnlocked = j.value("isUnlocked", row.isUnlocked);
    row.hiredManagerId = j.value("hiredManagerId", row.hiredManagerId);
    row.upgradeLevelsDict.reset();
    auto levels = j.find("upgradeLevelsDict");
    if (levels == j.end() || !levels->is_object()) return;
    row.upgradeLevelsDict.emplace();
    // An unreadable entry is left out; it reads as level 1 again, the rest of the row stays.
    // Levels beyond any range are brought to its edge here; ClampToGameRange narrows them.
    for (const auto& [key, level] : levels->items()) {
        int type = 0;
        if (!parseRowKey(key, type) || !level.is_number()) continue;
        double number = level.get<double>();
        int clamped = number < 0 ? 0 : number > double(MaxRoomLevel) ? MaxRoomLevel + 1 : int(number);
        (*row.upgradeLevelsDict)[RoomUpgradeType(type)] = clamped;
    }
}

void RoomSaveTable::ClampToGameRange(RoomId, RoomSaveRow& row, std::vector<std::string>& clamped) {
    clampSaved(row.curRoomLevel, 1, MaxRoomLevel, "curRoomLevel", clamped);
    if (!row.upgradeLevelsDict) return;
    for (auto& [type, level] : *row.upgradeLevelsDict)
        clampSaved(level, 1, MaxRoomLevel, "upgrade " + std::to_string(int(type)), clamped);
}

}  // namespace game
