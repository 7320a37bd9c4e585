#pragma once
// "Resource_Table": one row per currency with its current amount (never clamped).

#include "game/core/base_save_table.h"
#include "game/resources/resource_types.h"
#include "game/core/save_table_keys.h"

namespace game {

class ResourceSaveRow : public BaseSaveRow<ResourceSaveId> {
public:
    double amount = 0;
    ResourceSaveRow() = default;
    ResourceSaveRow(ResourceSaveId rowId, double startAmount) : amount(startAmount) { id = rowId; }
    SAVE_ROW_FIELDS(ResourceSaveRow, id, amount)
};

class ResourceSaveTable : public BaseSaveTable<ResourceSaveId, ResourceSaveRow, ResourceSaveTable> {
public:
    ResourceSaveTable() { tableName = SaveTableKeys::Resource; }
};

}  // namespace game
