/*
 * Pairs each save key with a check built from that table's own reader and writer, so the tools
 * judge a save by the same code that loads it. Callers find an entry by key and call its function
 * pointer with the stored JSON.
 */
#include "save_table_list.h"

#include "game/core/general_save_tables.h"
#include "game/core/save_table_keys.h"
#include "game/managers/manager_save_table.h"
#include "game/resources/resource_save_table.h"
#include "game/rooms/room_save_table.h"
#include "game/settings/settings_save_table.h"
#include "game/shop_records/iap_timer_save_table.h"
#include "game/shop_records/shop_save_table.h"
#include "game/tutorial/tutorial_save_table.h"

namespace {

// Reads the rows, then writes the accepted ones back to JSON. `read.rows` is still needed after
// damage and clamped are moved out, so only those two members are moved.
template <class Table>
StoredTableCheck check(const nlohmann::json& stored) {
    auto read = Table::ReadStoredRows(stored);
    StoredTableCheck result;
    result.damage = std::move(read.damage);
    result.clamped = std::move(read.clamped);
    result.rows = read.rows.size();
    std::vector<std::string> clampedOnWrite;
    result.readable = Table::RowsToJson(read.rows, clampedOnWrite);
    return result;
}

}  // namespace

const std::vector<SaveTableReader>& saveTableReaders() {
    using namespace game;
    // Built on the first call and not changed afterwards, so the pointers saveTableReader() hands
    // out stay valid.
    static const std::vector<SaveTableReader> readers = {
        {SaveTableKeys::Bool, &check<BoolSaveTable>},
        {SaveTableKeys::Int, &check<IntSaveTable>},
        {SaveTableKeys::Float, &check<FloatSaveTable>},
        {SaveTableKeys::String, &check<StringSaveTable>},
        {SaveTableKeys::Resource, &check<ResourceSaveTable>},
        {SaveTableKeys::Rooms, &check<RoomSaveTable>},
        {SaveTableKeys::Manager, &check<ManagerSaveTable>},
        {SaveTableKeys::Tutorial, &check<TutorialSaveTable>},
        {SaveTableKeys::Settings, &check<SettingsSaveTable>},
        {SaveTableKeys::IAP_Timer, &check<IAP_TimerSaveTable>},
        {SaveTableKeys::IAP_Shop, &check<IAP_ShopSaveTable>},
    };
    return readers;
}

const SaveTableReader* saveTableReader(std::string_view key) {
    for (const SaveTableReader& reader : saveTableReaders())
        if (reader.key == key) return &reader;
    return nullptr;
}
