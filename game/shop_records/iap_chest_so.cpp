/*
 * Draws the content of a chest and hands drawn items to the player. GetRandItems turns the content
 * entries into items without granting anything; ClaimItem later grants one item. The draws without
 * an explicit generator share the run's generator, so seeding through SeedShopRandom reseeds it
 * for its other users too.
 */
#include "game/shop_records/iap_chest_so.h"

#include "game/core/run_random.h"
#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "game/managers/manager_finders.h"
#include "game/resources/resource_manager.h"

#include <algorithm>

namespace game {

std::mt19937& ShopRandom() {
    return RunRandomGenerator();  // the run's one generator, so --seed repeats chest draws
}

void SeedShopRandom(uint32_t seed) {
    ShopRandom().seed(seed);
}

void ChestItemData::ClaimItem() const {
    if (isManagerCard) {
        // An id without a manager record, such as None, grants nothing.
        if (ManagerSO* manager = ManagerSO_Finder::GetManagerSO(managerId)) manager->AddCards(amount);
        return;
    }
    ResourceManager::Ins()->AddEarn(resourceId, amount, ResourceSource::Chest);
}

std::vector<ChestItemData> IAP_ChestSO::GetRandItems() const {
    return GetRandItems(ShopRandom());
}

std::vector<ChestItemData> IAP_ChestSO::GetRandItems(std::mt19937& random) const {
    std::vector<ChestItemData> items;
    items.reserve(chestResources.size());
    for (const IAP_ChestResourceData& entry : chestResources) {
        // The distribution requires low <= high, so a range authored as 5 to 2 is drawn as 2 to 5.
        int low = std::min(entry.amountRange.x, entry.amountRange.y);
        int high = std::max(entry.amountRange.x, entry.amountRange.y);
        int amount = std::uniform_int_distribution<int>(low, high)(random);
        std::vector<ManagerSO*> managers = ManagerSO_Finder::GetManagersByTier(entry.managerTier);
        ManagerId manager = ManagerId::None;
        // With no managers, size() - 1 would wrap round to the largest size_t, so this case skips
        // the draw and the item keeps ManagerId::None.
        if (managers.empty())
            engine::log::error(engine::formatText("Chest {0}: no manager of tier {1} to draw", tier,
                                                  static_cast<int>(entry.managerTier)));
        else
            manager = managers[std::uniform_int_distribution<size_t>(0, managers.size() - 1)(random)]->id;
        items.emplace_back(entry.isManagerCard, manager, entry.resourceId, amount);
    }
    return items;
}

}  // namespace game
