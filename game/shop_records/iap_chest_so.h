#pragma once
// Chest records ("Tandemo/Chests"): what a chest may hold and what it costs, the draw of one
// opening, and the drawn items that the opening screen grants.

#include "engine/assets/asset_file_path.h"
#include "game/ids/manager_types.h"
#include "game/resources/resource_types.h"

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Both ends included.
struct IntRange {
    int x = 0;
    int y = 0;
};

// One entry of a chest's content.
struct IAP_ChestResourceData {
    bool isManagerCard = false;
    ManagerTier managerTier = ManagerTier::Common;
    ResourceSaveId resourceId = ResourceSaveId::Cash;
    IntRange amountRange;
};

// One drawn (or authored) item: `amount` cards of `managerId`, or `amount` of `resourceId`.
struct ChestItemData {
    bool isManagerCard = false;
    ManagerId managerId = ManagerId::None;
    ResourceSaveId resourceId = ResourceSaveId::Cash;
    int amount = 0;

    ChestItemData() = default;
    ChestItemData(bool managerCard, ManagerId manager, ResourceSaveId resource, int count)
        : isManagerCard(managerCard), managerId(manager), resourceId(resource), amount(count) {}

    // Cards to the manager, else the amount of the resource (source Chest, no flying icon).
    void ClaimItem() const;
};

class IAP_ChestSO {
public:
    static constexpr std::string_view TypeName = "IAP_ChestSO";
    static constexpr std::string_view Folder = "Tandemo/Chests";

    std::string tier;  // the chest's tier word: its title and its event's detail
    engine::SpritePath icon;
    std::vector<IAP_ChestResourceData> chestResources;
    bool isRewarded = false;  // free for a rewarded video
    int costAmount = 0;
    ResourceSaveId costId = ResourceSaveId::Diamond;

    // One item per content entry, in order: the amount uniformly from x to y inclusive, then
    // a manager of the entry's tier (drawn for every entry, kept in the item).
    std::vector<ChestItemData> GetRandItems() const;
    std::vector<ChestItemData> GetRandItems(std::mt19937& random) const;
};

// The generator of the shop's draws, one per run; `factory play --seed` fixes it.
std::mt19937& ShopRandom();
void SeedShopRandom(uint32_t seed);

}  // namespace game
