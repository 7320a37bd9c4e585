#pragma once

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
