#pragma once
// A save table: one entry of the save file, under `tableName`, holding an id-to-row
// dictionary. Rows are read on the first lookup and stay the same objects until the table is
// loaded again or its rows are dropped; owners that keep a row hold a SaveRowRef
// (save_row_ref.h), which notices either. Owners change row fields in place
// and call Alert(), which clamps the rows to the game's ranges and marks the flush due; the
// flush writes the whole dictionary into the in-memory file first. Main thread only.
//
// A stored table is checked before it is used (saved_value_checks.h): values out of range are
// clamped with a warning naming the row. A damaged table (not a dictionary, or a row that cannot
// be read) is never dropped silently: a copy of the file as loaded is kept beside it, the
// backup's copy of the table is used when it is good, else the rows that could be read.
// A table may clamp its rows to the ranges the game uses with a static
// ClampToGameRange(id, row, notes).

#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/object/single_instance.h"
#include "engine/storage/save_file.h"
#include "game/core/base_save_row.h"
#include "game/core/save_table_manager.h"
#include "game/core/saved_value_checks.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

template <class SaveRowId, class SaveRow, class Table>
class BaseSaveTable : public SaveTableBase {
public:
    using RowId = SaveRowId;
    using Row = SaveRow;

    std::string tableName = "BaseTableName";

    BaseSaveTable() = default;
    BaseSaveTable(const BaseSaveTable&) = delete;  // one instance per run; never cloned

    // Created on first use on the save-file owner's object; null only without a world.
    static Table* Ins() {
        if (Table* table = engine::existingInstance<Table>()) return table;
        SaveTableManager* manager = SaveTableManager::Ins();
        return engine::newInstanceOn<Table>(manager ? &manager->gameObject() : nullptr);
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

    // Values outside the game's ranges are clamped in the row itself (with a warning), so the
    // game goes on with what the file holds and reads back.
    void Alert() {
        ensureLoaded();
        std::vector<std::string> clamped;
        if constexpr (requires(SaveRowId id, SaveRow& row) { Table::ClampToGameRange(id, row, clamped); })
            for (auto& [rowId, row] : *_tableDict) {
                const size_t before = clamped.size();
                Table::ClampToGameRange(rowId, *row, clamped);
                for (size_t i = before; i < clamped.size(); ++i)
                    clamped[i] = "row " + std::to_string(static_cast<long long>(rowId)) + ": " + clamped[i];
            }
        for (const std::string& note : clamped) engine::log::warning("Save table " + tableName + ": " + note);
        _alertStamp = ++_lastAlertStamp;
        SaveTableManager::Ins()->Alert(*this);
    }

    // Changes at every alert, and no two tables of this type share one: a reader of the rows
    // (the run's summary) looks at them again only when it moved.
    uint64_t alertStamp() const { return _alertStamp; }

    void WriteRows(engine::SaveFile& file) override {
        if (!_tableDict) return;
        std::vector<std::string> clamped;
        nlohmann::json dict = RowsToJson(*_tableDict, clamped);
        for (const std::string& note : clamped) engine::log::warning("Save table " + tableName + ": " + note);
        file.write(tableName, std::move(dict));
    }

    void onDestroy() override {
        if (auto* manager = gameObject().getComponent<SaveTableManager>()) manager->TableGone(*this);
    }

    // The stored form of `rows`, each first clamped to the game's ranges (noted in `clamped`);
    // every number in it reads back as written.
    static nlohmann::json RowsToJson(std::map<SaveRowId, std::unique_ptr<SaveRow>>& rows,
                                     std::vector<std::string>& clamped) {
        nlohmann::json dict = nlohmann::json::object();
        for (auto& item : rows) {
            const SaveRowId rowId = item.first;
            SaveRow* row = item.second.get();
            std::string key = std::to_string(static_cast<long long>(rowId));
            if constexpr (requires { Table::ClampToGameRange(rowId, *row, clamped); }) {
                size_t before = clamped.size();
                Table::ClampToGameRange(rowId, *row, clamped);
                for (size_t i = before; i < clamped.size(); ++i) clamped[i] = "row " + key + ": " + clamped[i];
            }
            dict[key] = *row;
        }
        clampForWriting(dict);
        return dict;
    }

    // What reading a stored table gives: the rows that could be read, the problems of those
    // that could not (damage) and the values clamped, each naming its row.
    struct StoredRows {
        std::map<SaveRowId, std::unique_ptr<SaveRow>> rows;
        std::vector<std::string> damage;
        std::vector<std::string> clamped;
    };

    // Reads a stored table without touching the save file; never throws.
    static StoredRows ReadStoredRows(nlohmann::json stored) {
        StoredRows result;
        if (!stored.is_object()) {
            result.damage.push_back(engine::formatText("the table is {0}, not a dictionary", stored.type_name()));
            return result;
        }
        const nlohmann::json shape = SaveRow();
        for (auto& [key, value] : stored.items()) {
            int id = 0;
            std::string problem;
            std::vector<std::string> clamped;
            if (!parseRowKey(key, id)) {
                result.damage.push_back("row " + key + ": the id is not a whole number");
                continue;
            }
            if (!checkStoredRow(value, shape, problem, clamped)) {
                result.damage.push_back("row " + key + ": " + problem);
                continue;
            }
            auto row = std::make_unique<SaveRow>();
            try {
                value.get_to(*row);
            } catch (const std::exception& e) {
                result.damage.push_back("row " + key + ": " + e.what());
                continue;
            }
            auto rowId = static_cast<SaveRowId>(id);
            if constexpr (requires { Table::ClampToGameRange(rowId, *row, clamped); })
                Table::ClampToGameRange(rowId, *row, clamped);
            for (const std::string& note : clamped) result.clamped.push_back("row " + key + ": " + note);
            result.rows.emplace(rowId, std::move(row));
        }
        return result;
    }

    // Reads the rows from the save file, replacing those in memory.
    void LoadDict() {
        _tableDict.emplace();
        _rowsVersion = ++_lastRowsVersion;
        engine::SaveFile& file = SaveTableManager::Ins()->saveFile();
        if (!file.has(tableName)) {
            Alert();
            return;
        }
        StoredRows stored = ReadStoredRows(file.read(tableName));
        for (const std::string& note : stored.clamped)
            engine::log::warning("Save table " + tableName + ": " + note);
        if (stored.damage.empty())
            *_tableDict = std::move(stored.rows);
        else
            recoverDamaged(file, std::move(stored));
    }

    size_t rowCount() {
        ensureLoaded();
        return _tableDict->size();
    }

    // Changes whenever the rows in memory are replaced (loaded again, taken by the manager); 0 while none are
    // loaded. A later table of the same type never repeats a value, so a kept row can tell it is
    // not from the rows there are now.
    uint64_t rowsVersion() const { return _rowsVersion; }

    std::shared_ptr<void> TakeRows() override {
        if (!_tableDict) return nullptr;
        auto rows = std::make_shared<std::map<SaveRowId, std::unique_ptr<SaveRow>>>(std::move(*_tableDict));
        _tableDict.reset();
        return rows;
    }

private:
    void ensureLoaded() {
        if (!_tableDict) LoadDict();
    }

    // The file as loaded is kept; the backup's copy of the table is used when it reads cleanly,
    // otherwise the rows of the main copy that could be read. Either way the table is written
    // again, so the file holds nothing the game cannot read.
    void recoverDamaged(engine::SaveFile& file, StoredRows damaged) {
        for (const std::string& problem : damaged.damage)
            engine::log::error("Save table " + tableName + ": " + problem);
        file.keepDamagedCopy(tableName + ": " + damaged.damage.front());
        nlohmann::json backupTable = file.backupEntry(tableName);
        if (!backupTable.is_null()) {
            StoredRows backup = ReadStoredRows(std::move(backupTable));
            if (backup.damage.empty()) {
                engine::log::warning("Save table " + tableName + " loaded from the backup");
                for (const std::string& note : backup.clamped)
                    engine::log::warning("Save table " + tableName + " (backup): " + note);
                *_tableDict = std::move(backup.rows);
                Alert();
                return;
            }
        }
        engine::log::warning(
            engine::formatText("Save table {0}: no good copy in the backup; keeping the {1} rows that could be read",
                               tableName, damaged.rows.size()));
        *_tableDict = std::move(damaged.rows);
        Alert();
    }

    std::optional<std::map<SaveRowId, std::unique_ptr<SaveRow>>> _tableDict;
    uint64_t _rowsVersion = 0;
    static inline uint64_t _lastRowsVersion = 0;
    uint64_t _alertStamp = 0;
    static inline uint64_t _lastAlertStamp = 0;
};

}  // namespace game
