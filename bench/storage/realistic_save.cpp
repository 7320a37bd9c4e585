/*
 * Builds the JSON tables of a made-up save, each an object of rows keyed by the id as text, with
 * the id repeated inside the row. The contents follow from the ids and a frame number alone, so
 * equal frames give equal tables and runs stay comparable. realisticSave() takes frame 0 for the
 * whole save; tablesChangedInFrame() rebuilds complete tables for a later frame, not just the rows
 * that differ. Both return fresh values that the caller may move from.
 */
#include "bench/storage/realistic_save.h"

namespace engine::bench {
namespace {

using nlohmann::json;

// The amounts all grow by 17.25 a frame, so this table differs on each new frame: row 0 holds
// 1234.5 at frame 0 and 1269 at frame 2.
json resourceTable(long frame) {
    json rows = json::object();
    for (int id = 0; id < 8; ++id)
        rows[std::to_string(id)] = {{"id", id}, {"amount", 1234.5 * (id + 1) + double(frame) * 17.25}};
    return rows;
}

// Row 1 counts seconds at 60 frames a second. Row 2 divides as integers first and so moves in
// steps: 5 up to frame 299, 10 from frame 300.
json floatTable(long frame) {
    return {{"0", {{"id", 0}, {"value", 0.0}}},
            {"1", {{"id", 1}, {"value", double(frame) / 60.0}}},
            {"2", {{"id", 2}, {"value", 5.0 + double(frame / 300) * 5.0}}}};
}

json roomsTable(long frame) {
    json rows = json::object();
    for (int id = 0; id < 120; ++id) {
        // Moves on by one every ten frames and wraps at 120: room 20 at frame 30 gives 140 + 3 =
        // 143, so level 23. The upgrades derive from the level and change with it; the other
        // fields depend on the id alone.
        int level = int((id * 7 + frame / 10) % 120);
        rows[std::to_string(id)] = {{"id", id},
                                    {"isUnlocked", id < 70},
                                    {"level", level},
                                    {"upgrades",
                                     {{"Worker", level % 5},
                                      {"Worker2", level % 3},
                                      {"Tools", level % 11},
                                      {"Shoes", level % 7},
                                      {"FruitGrowDelay", level % 9}}},
                                    {"managerId", id % 2 ? id * 3 : -1},
                                    {"autoSell", id % 3 == 0}};
    }
    return rows;
}

json managerTable() {
    json rows = json::object();
    for (int id = 0; id < 160; ++id)
        rows[std::to_string(id)] = {{"id", id},        {"isHired", id % 4 == 0},
                                    {"level", id % 9}, {"cards", id * 3 % 50},
                                    {"stars", id % 5}, {"roomId", id % 120}};
    return rows;
}

// The type of the passed value becomes the type of the column, so one builder serves the bool and
// the integer tables; each row gets the same value.
json simpleTable(int rows, int firstId, json value) {
    json table = json::object();
    for (int id = firstId; id < firstId + rows; ++id)
        table[std::to_string(id)] = {{"id", id}, {"value", value}};
    return table;
}

json timerTable() {
    json rows = json::object();
    for (int id = 0; id < 12; ++id)
        rows[std::to_string(id)] = {
            {"id", id}, {"endTime", "2026-12-22T21:47:00.0000000Z"}, {"isRunning", id % 2 == 0}};
    return rows;
}

json shopTable() {
    json rows = json::object();
    for (int id = 0; id < 150; ++id)
        rows[std::to_string(id)] = {{"id", id},
                                    {"boughtCount", id % 4},
                                    {"lastBuyTime", "2026-12-20T10:00:00Z"},
                                    {"isClaimed", id % 5 == 0}};
    return rows;
}

}  // namespace

std::vector<std::pair<std::string, json>> realisticSave() {
    return {
        {"Bool_Table", simpleTable(14, 0, false)},
        {"Int_Table", simpleTable(5, 0, 3)},
        {"Float_Table", floatTable(0)},
        {"String_Table",
         {{"0", {{"id", 0}, {"value", "/data/user/0/com.example.candyfactory/files"}}},
          {"1", {{"id", 1}, {"value", "1.0.0"}}}}},
        {"Resource_Table", resourceTable(0)},
        {"Rooms_Table", roomsTable(0)},
        {"ManagerSaveTable", managerTable()},
        {"Tutorial_Table", simpleTable(60, 0, true)},
        {"Settings_Table", simpleTable(6, 0, 1)},
        {"IAP_TimerSaveTable", timerTable()},
        {"IAP_ShopSaveTable", shopTable()},
    };
}

std::vector<std::pair<std::string, json>> tablesChangedInFrame(long frame) {
    std::vector<std::pair<std::string, json>> changed = {{"Resource_Table", resourceTable(frame)},
                                                         {"Float_Table", floatTable(frame)}};
    // Room levels depend on frame / 10, which takes a new value exactly at multiples of ten, so
    // the frames between have no room change to write. Frame 0 counts as such a multiple.
    if (frame % 10 == 0) changed.emplace_back("Rooms_Table", roomsTable(frame));
    return changed;
}

}  // namespace engine::bench
