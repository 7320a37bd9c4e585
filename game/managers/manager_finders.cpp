#include "game/managers/manager_finders.h"

#include <random>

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
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, managers.size() - 1);
    return managers[pick(random)];
}

ManagerTierSO* ManagerTierSO_Finder::GetTierSO(ManagerTier tier) {
    return RecordFinder<ManagerTierSO>::first([tier](const ManagerTierSO& t) { return t.tier == tier; },
                                              "{0} of tier ({1}) not found", managerTierName(tier));
}

}  // namespace game
