#pragma once

#include "engine/enum_table/enum_table.h"

namespace game {

// The game's currencies and the reasons an amount changes.

enum class ResourceSaveId {
    Cash = 0,
    Diamond = 1,
    Collectable1 = 2,
    PrizeType1 = 3,
    PrizeType2 = 4,
    PrizeType3 = 5,
    BattlePassKey = 6,
    Star = 7,
};

constexpr auto enumTable(ResourceSaveId) {
    return engine::makeEnumTable<ResourceSaveId>(
        "ResourceSaveId", {
        {"Cash", ResourceSaveId::Cash},
        {"Diamond", ResourceSaveId::Diamond},
        {"Collectable1", ResourceSaveId::Collectable1},
        {"PrizeType1", ResourceSaveId::PrizeType1},
        {"PrizeType2", ResourceSaveId::PrizeType2},
        {"PrizeType3", ResourceSaveId::PrizeType3},
        {"BattlePassKey", ResourceSaveId::BattlePassKey},
        {"Star", ResourceSaveId::Star}});
}

// Passed with every change; the resource manager itself does nothing with it.
enum class ResourceSource {
    Undifined = 0,
    AD = 1,
    RoomUnlock = 2,
    RoomUpgrade = 3,
    RoomRowUpgrade = 4,
    ProductSell = 5,
    AutoSell = 6,
    IAP_Shop = 7,
    Chest = 8,
    ManagerUpgrade = 9,
};

const char* resourceName(ResourceSaveId id);

}  // namespace game
