#pragma once
// A save table: one entry of the save file, under `tableName`, holding an id-to-row
// dictionary. Rows are read once, on the first lookup, and stay the same objects for the
// rest of the run, so owners may keep references to them. Owners change row fields in place
// and call Alert(), which writes the whole dictionary into the in-memory file and marks the
// flush due. Main thread only.

#include "engine/log/log.h"
#include "game/core/base_save_row.h"
#include "game/core/save_table_manager.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace game {

template <class SaveRowId, class SaveRow, class Table>
class BaseSaveTable : public engine::Component {
public:
    std::string tableName = "BaseTableName";

    BaseSaveTable() = default;
    BaseSaveTable(const BaseSaveTable&) = delete;  // one instance per run; never cloned

    static Table& Ins() {
        if (Table* t = _ins.get(); t && !t->isDestroying()) return *t;
        Table& created = SaveTableManager::Ins().template CreateSaveTable<Table>();
        _ins = &created;
        return created;
    }

    // The stored row, or null.
    SaveRow* Get(SaveRowId rowId) {
        ensureLoaded();
        auto it = _tableDict->find(rowId);
        return it == _tableDict->end() ? nullptr : it->second.get();
    }

    // Adds the row when the id is new (and alerts); refuses an existing id.
    bool Add(SaveRowId rowId, std::unique_ptr<SaveRow> saveRow) {
        ensureLoaded();
        if (_tableDict->count(rowId)) return false;
        if (!saveRow) saveRow = std::make_unique<SaveRow>();
        _tableDict->emplace(rowId, std::move(saveRow));
        Alert();
        return true;
    }

    // A row guaranteed to be in the table: the stored one, else `row` (or a default row),
    // which is added. The table does not set the new row's id.
    SaveRow& GetOrDefault(SaveRowId rowId, std::unique_ptr<SaveRow> row = nullptr) {
        if (SaveRow* stored = Get(rowId)) return *stored;
        SaveRow* raw = row ? row.get() : nullptr;
        Add(rowId, std::move(row));
        return raw ? *raw : *Get(rowId);
    }

    void Alert() {
        ensureLoaded();
        nlohmann::json dict = nlohmann::json::object();
        for (const auto& [rowId, row] : *_tableDict)
            dict[std::to_string(static_cast<long long>(rowId))] = *row;
        SaveTableManager::Ins().saveFile().write(tableName, std::move(dict));
        SaveTableManager::Ins().Alert();
    }

    void LoadDict() {
        _tableDict.emplace();
        engine::SaveFile& file = SaveTableManager::Ins().saveFile();
        if (!file.has(tableName)) {
            Alert();
            return;
        }
        nlohmann::json stored = file.read(tableName);
        if (!stored.is_object()) {
            engine::log::error("Save table " + tableName + " is not a dictionary; starting it empty");
            return;
        }
        for (auto& [key, value] : stored.items()) {
            // A row that cannot be read is reported and kept out; the rest of the table loads.
            try {
                auto rowId = static_cast<SaveRowId>(std::stoll(key));
                auto row = std::make_unique<SaveRow>();
                value.get_to(*row);
                _tableDict->emplace(rowId, std::move(row));
            } catch (const std::exception& e) {
                engine::log::error("Save table " + tableName + ": row " + key +
                                   " is unreadable: " + e.what());
            }
        }
    }

    size_t rowCount() {
        ensureLoaded();
        return _tableDict->size();
    }

private:
    void ensureLoaded() {
        if (!_tableDict) LoadDict();
    }

    static inline engine::Handle<Table> _ins;
    std::optional<std::map<SaveRowId, std::unique_ptr<SaveRow>>> _tableDict;
};

}  // namespace game
