/*
 * Answers manager and tier queries by running a predicate over the shared record lists of
 * RecordFinder. The random pick is built on the tier list, so a tier without managers is logged
 * there once and comes back as null.
 */
#include "game/managers/manager_finders.h"

#include "game/core/run_random.h"

namespace game {

ManagerSO* ManagerSO_Finder::GetManagerSO(ManagerId id) {
    return RecordFinder<ManagerSO>::first([id](const ManagerSO& m) { return m.id == id; },
                                          "{0} of id ({1}) not found", managerIdName(id));
}

std::vector<ManagerSO*> ManagerSO_Finder::GetManagersByTier(ManagerTier tier) {
    auto found = RecordFinder<ManagerSO>::where([tier](const ManagerSO& m) { return m.tier == tier; });
    if (found.empty())
        engine::log::error(
            engine::formatText("{0}s of tier ({1}) not found", ManagerSO::TypeName, managerTierName(tier)));
    return found;
}

ManagerSO* ManagerSO_Finder::GetRandManager(ManagerTier tier) {
    auto managers = GetManagersByTier(tier);
    if (managers.empty()) return nullptr;
    // The upper bound is the last index, so three managers ask for 0 to 2. The empty check above
    // keeps it from becoming -1.
    return managers[size_t(RandomInt(0, int(managers.size()) - 1))];
}

ManagerTierSO* ManagerTierSO_Finder::GetTierSO(ManagerTier tier) {
    return RecordFinder<ManagerTierSO>::first([tier](const ManagerTierSO& t) { return t.tier == tier; },
                                              "{0} of tier ({1}) not found", managerTierName(tier));
}

}  // namespace game
