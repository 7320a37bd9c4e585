/*
 * Looks up currency records, seeds missing save rows from them and registers the record and label
 * types with the engine under their data names.
 */
#include "game/resources/resource_so.h"

#include "engine/assets/field_list.h"
#include "engine/assets/enum_names.h"
#include "engine/assets/record_types.h"
#include "engine/component_registry/component_registry.h"
#include "game/resources/resource_label.h"
#include "game/resources/resource_save_table.h"

namespace game {

const ResourceSO* ResourceSO_Finder::GetResourceData(ResourceSaveId resourceType) {
    auto matches =
        RecordFinder<ResourceSO>::where([&](const ResourceSO& r) { return r.resourceType == resourceType; });
    // One match is returned quietly. None gives null and several give the first, both with an
    // error logged, so callers must test for null.
    if (matches.size() == 1) return matches.front();
    engine::log::error(engine::formatText("{0} of id {1}: {2} records found, exactly one expected",
                                          ResourceSO::TypeName, resourceName(resourceType), matches.size()));
    return matches.empty() ? nullptr : matches.front();
}

void ResourceSO_Finder::DefaultAmount() {
    for (const auto& record : resourceDataAr()) {
        // An existing row is left alone even at amount 0, so a player who spent everything is not
        // given the start amount again. If two records share a currency, the first one creates the
        // row and the second is skipped here.
        if (ResourceSaveTable::Ins()->Get(record->resourceType)) continue;
        ResourceSaveTable::Ins()->Add(record->resourceType, std::make_unique<ResourceSaveRow>(
                                                               record->resourceType, record->startAmount));
        // Set only when a row was added, so a run that finds every row present requests no save.
        SaveTableManager::Ins()->saveData = true;
    }
}

void registerResourceRecords() {
    engine::registerRecord<ResourceSO>("ResourceSO");
    engine::registerComponent<ResourceLabel>("ResourceLabel");
    engine::registerComponent<CoinResourceLabel>("CoinResourceLabel");
}

void ResourceSO::bindFields(engine::FieldBinder<ResourceSO>& fields) {
    fields.field("resourceType", &ResourceSO::resourceType)
        .field("icon", &ResourceSO::icon)
        .field("startAmount", &ResourceSO::startAmount);
}

}  // namespace game
