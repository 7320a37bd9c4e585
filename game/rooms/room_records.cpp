#include "game/rooms/room_records.h"

#include "engine/assets/record_types.h"
#include "game/rooms/room_so.h"

namespace game {

void registerRoomRecords() {
    engine::registerEnum<RoomId>("RoomId", {{"Room1", RoomId::Room1},
                                            {"Room2", RoomId::Room2},
                                            {"Room3", RoomId::Room3},
                                            {"Room4", RoomId::Room4},
                                            {"Room5", RoomId::Room5},
                                            {"Room6", RoomId::Room6},
                                            {"Room7", RoomId::Room7},
                                            {"Room8", RoomId::Room8}});
    using U = RoomUpgradeType;
    engine::registerEnum<RoomUpgradeType>("RoomUpgradeType", {{"Worker", U::Worker},
                                                              {"Shoes", U::Shoes},
                                                              {"Tools", U::Tools},
                                                              {"FruitGrowDelay", U::FruitGrowDelay},
                                                              {"Customer", U::Customer},
                                                              {"Worker2", U::Worker2}});

    engine::registerStruct<UpgradeData>("UpgradeData")
        .field("cost", &UpgradeData::cost)
        .field("value", &UpgradeData::value);
    engine::registerStruct<RoomUpgrade>("RoomUpgrade")
        .field("roomId", &RoomUpgrade::roomId)
        .field("upgradeType", &RoomUpgrade::upgradeType)
        .field("icon", &RoomUpgrade::icon)
        .field("title", &RoomUpgrade::title)
        .field("description", &RoomUpgrade::description)
        .field("upgradesAr", &RoomUpgrade::upgradesAr);
    engine::registerRecord<RoomSO>("RoomSO")
        .field("roomId", &RoomSO::roomId)
        .field("roomName", &RoomSO::roomName)
        .field("roomIcon", &RoomSO::roomIcon)
        .field("hirableManagersId", &RoomSO::hirableManagersId)
        .field("reqManagerTier", &RoomSO::reqManagerTier)
        .field("reqManagerLevel", &RoomSO::reqManagerLevel)
        .field("productionPlatformName", &RoomSO::productionPlatformName)
        .field("productionPlatformIcon", &RoomSO::productionPlatformIcon)
        .field("unlockCost", &RoomSO::unlockCost)
        .field("useFormula", &RoomSO::useFormula)
        .field("rollDigit", &RoomSO::rollDigit)
        .field("_initialProductSellPrice", &RoomSO::_initialProductSellPrice)
        .field("_sellPriceFactor", &RoomSO::_sellPriceFactor)
        .field("sellAr", &RoomSO::sellAr)
        .field("_initialUpgradeCost", &RoomSO::_initialUpgradeCost)
        .field("_upgradePriceFactor", &RoomSO::_upgradePriceFactor)
        .field("_tierUpgradeFactor", &RoomSO::_tierUpgradeFactor)
        .field("upgradeAr", &RoomSO::upgradeAr)
        .field("_productionPlatformUnlockLevels", &RoomSO::_productionPlatformUnlockLevels)
        .field("_roomUpgrades", &RoomSO::_roomUpgrades);
}

}  // namespace game
