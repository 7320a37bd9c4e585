#pragma once
// The record of one currency: its icon and the amount a new save starts with. One record per
// currency the game uses, in "Tandemo/Resources".

#include "engine/assets/field_binder.h"
#include "engine/assets/asset_file_path.h"
#include "game/core/record_finder.h"
#include "game/resources/resource_types.h"

#include <string>
#include <string_view>

namespace game {

class ResourceSO {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<ResourceSO>& fields);
    static constexpr std::string_view TypeName = "ResourceSO";
    static constexpr std::string_view Folder = "Tandemo/Resources";

    ResourceSaveId resourceType = ResourceSaveId::Cash;
    engine::SpritePath icon;
    double startAmount = 0;
};

class ResourceSO_Finder {
public:
    static const RecordFinder<ResourceSO>::Records& resourceDataAr() {
        return RecordFinder<ResourceSO>::all();
    }
    // The one record of a currency; none or several is an error of the authored data.
    static const ResourceSO* GetResourceData(ResourceSaveId resourceType);
    // Gives every currency without a row its record's start amount, and asks for a flush.
    static void DefaultAmount();
};

void registerResourceRecords();

}  // namespace game
