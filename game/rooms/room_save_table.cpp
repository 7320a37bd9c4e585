#include "game/rooms/room_save_table.h"

#include <charconv>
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
    for (const auto& [key, level] : levels->items()) {
        int type = 0;
        auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), type);
        if (error != std::errc() || end != key.data() + key.size() || !level.is_number_integer()) continue;
        (*row.upgradeLevelsDict)[RoomUpgradeType(type)] = level.get<int>();
    }
}

}  // namespace game
