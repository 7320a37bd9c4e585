#pragma once
// A save row an owner keeps between calls. The row is looked up again whenever its table's rows
// are not the ones it was taken from (the table was reloaded, its rows were dropped, or the
// table itself is a new one: another world, "delete all data"), so an owner never reads or
// writes a row that is gone.
//
//   SaveRowRef<RoomSaveTable> _roomSave;
//   RoomSaveRow& RoomSO::roomSave() { return _roomSave.get(roomId, [&] { return newRoomSaveRow(roomId); }); }
//
// get() fetches with GetOrDefault(id, makeDefault()) and keeps the row; find() looks the row up
// without adding it. Without a table (there is no world; logged by the table's Ins()) get()
// answers a detached default row, so callers never crash. Copying an owner copies no row: the
// copy looks its own up. Main thread only, like the tables.

#include <cstdint>
#include <memory>
#include <utility>

namespace game {

template <class Table>
class SaveRowRef {
public:
    using Row = typename Table::Row;
    using RowId = typename Table::RowId;

    SaveRowRef() = default;
    SaveRowRef(const SaveRowRef&) {}
    SaveRowRef& operator=(const SaveRowRef&) {
        _row = nullptr;
        _version = 0;
        return *this;
    }

    // The row of `id`; when the table has none, makeDefault() (a std::unique_ptr<Row>, null
    // for a default row) is added.
    template <class MakeDefault>
    Row& get(RowId id, MakeDefault&& makeDefault) {
        Table* table = Table::Ins();
        if (!table) return detached(std::forward<MakeDefault>(makeDefault)());
        if (!held(*table, id)) {
            _row = &table->GetOrDefault(id, std::forward<MakeDefault>(makeDefault)());
            keep(*table, id);
        }
        return *_row;
    }
    Row& get(RowId id) {
        return get(id, [] { return std::unique_ptr<Row>(); });
    }

    // The stored row of `id`, or null; nothing is added.
    Row* find(RowId id) {
        Table* table = Table::Ins();
        if (!table) return nullptr;
        if (!held(*table, id)) {
            _row = table->Get(id);
            if (!_row) return nullptr;
            keep(*table, id);
        }
        return _row;
    }

private:
    bool held(const Table& table, RowId id) const {
        return _row && _id == id && _version == table.rowsVersion();
    }
    void keep(const Table& table, RowId id) {
        _id = id;
        _version = table.rowsVersion();
    }
    Row& detached(std::unique_ptr<Row> fallback) {
        _row = nullptr;
        _detached = fallback ? std::move(fallback) : std::make_unique<Row>();
        return *_detached;
    }

    Row* _row = nullptr;
    RowId _id{};
    uint64_t _version = 0;  // the table's rows version _row was taken from
    std::unique_ptr<Row> _detached;
};

}  // namespace game
