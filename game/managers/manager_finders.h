#pragma once
// Lookups over every manager record ("Tandemo/Managers") and tier record ("Tandemo/Tiers"),
// loaded once and kept for the run. Misses are logged and give null or an empty list.

#include "game/core/record_finder.h"
#include "game/managers/manager_so.h"
#include "game/managers/manager_tier_so.h"

#include <vector>

namespace game {

class ManagerSO_Finder {
public:
    static const RecordFinder<ManagerSO>::Records& allSOs() { return RecordFinder<ManagerSO>::all(); }
    static ManagerSO* GetManagerSO(ManagerId id);
    static std::vector<ManagerSO*> GetManagersByTier(ManagerTier tier);
    // One manager of the tier, uniformly at random; null when the tier has none.
    static ManagerSO* GetRandManager(ManagerTier tier);
};

class ManagerTierSO_Finder {
public:
    static ManagerTierSO* GetTierSO(ManagerTier tier);
};

}  // namespace game
