/*
 * Binds the tier record's members to their names in the asset data; a member missing from this
 * list is not read from there.
 */
#include "game/managers/manager_tier_so.h"
#include "engine/assets/field_list.h"
#include "engine/assets/record_types.h"

namespace game {

void ManagerTierSO::bindFields(engine::FieldBinder<ManagerTierSO>& fields) {
    fields.field("tier", &ManagerTierSO::tier)
        .field("gemEquivalent", &ManagerTierSO::gemEquivalent)
        .field("tierIcon", &ManagerTierSO::tierIcon)
        .field("background", &ManagerTierSO::background);
}

}  // namespace game
