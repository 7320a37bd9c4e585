/*
 * Describes the chest types to the engine by pairing field names with struct members. IntRange is
 * used by the content entries, and those entries are used by the chest record, so the types are
 * registered from the innermost outwards.
 */
#include "game/shop_records/shop_records.h"

#include "engine/assets/record_types.h"
#include "game/shop_records/iap_chest_so.h"

namespace game {

void registerShopRecords() {
    // The two ends may stand in either order, since the draw sorts them.
    engine::registerStruct<IntRange>("IntRange").field("x", &IntRange::x).field("y", &IntRange::y);
    engine::registerStruct<IAP_ChestResourceData>("IAP_ChestResourceData")
        .field("isManagerCard", &IAP_ChestResourceData::isManagerCard)
        .field("managerTier", &IAP_ChestResourceData::managerTier)
        .field("resourceId", &IAP_ChestResourceData::resourceId)
        .field("amountRange", &IAP_ChestResourceData::amountRange);
    // The chest record has no field of this type: its items are built by the draw, so the type is
    // registered in its own right.
    engine::registerStruct<ChestItemData>("ChestItemData")
        .field("isManagerCard", &ChestItemData::isManagerCard)
        .field("managerId", &ChestItemData::managerId)
        .field("resourceId", &ChestItemData::resourceId)
        .field("amount", &ChestItemData::amount);
    engine::registerRecord<IAP_ChestSO>("IAP_ChestSO")
        .field("tier", &IAP_ChestSO::tier)
        .field("icon", &IAP_ChestSO::icon)
        .field("chestResources", &IAP_ChestSO::chestResources)
        .field("isRewarded", &IAP_ChestSO::isRewarded)
        .field("costAmount", &IAP_ChestSO::costAmount)
        .field("costId", &IAP_ChestSO::costId);
}

}  // namespace game
