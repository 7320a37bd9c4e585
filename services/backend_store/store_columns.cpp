/*
 * Answers which columns an export of each table carries and translates between table ids and
 * names. All three lookups read one static list: those by id index straight into it, the one by
 * name scans it and returns nothing for an unknown name.
 */
#include "services/backend_store/store_columns.h"

#include <array>

namespace backend {
namespace {

struct TableInfo {
    ExportTable table;
    const char* name;
    std::vector<std::string> columns;
};

const std::array<TableInfo, 4>& tables() {
    // The enum's numeric value is the index here, so the rows must stand in the order ExportTable
    // numbers them.
    static const std::array<TableInfo, 4> all = {{
        {ExportTable::Sessions, "sessions",
         {"seid", "gaid", "buid", "deid", "geid", "seno", "game_id", "received_at", "request"}},
        {ExportTable::Events, "events", {"id", "received_at", "gaid", "seid", "name", "data"}},
        {ExportTable::Attributions, "attributions", {"id", "received_at", "gaid", "buid", "deid", "seid", "data"}},
        {ExportTable::RemoteConfig, "remote_config", {"key", "value"}},
    }};
    return all;
}

}  // namespace

const std::vector<std::string>& exportColumns(ExportTable table) {
    return tables()[static_cast<size_t>(table)].columns;
}

const char* exportTableName(ExportTable table) { return tables()[static_cast<size_t>(table)].name; }

std::optional<ExportTable> exportTableByName(const std::string& name) {
    for (const TableInfo& info : tables())
        if (name == info.name) return info.table;
    return std::nullopt;
}

}  // namespace backend
