/*
 * Registers the level-step struct ahead of the manager record, whose upgradeData table is made of
 * it, then the tier record.
 */
#include "game/managers/manager_records.h"

#include "engine/assets/record_types.h"
#include "game/managers/manager_so.h"
#include "game/managers/manager_tier_so.h"

namespace game {

void registerManagerRecords() {
    engine::registerStruct<ManagerUpgradeData>("ManagerUpgradeData");
    engine::registerRecord<ManagerSO>("ManagerSO");
    engine::registerRecord<ManagerTierSO>("ManagerTierSO");
}

}  // namespace game
