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

    engine::registerStruct<UpgradeData>("UpgradeData");
    engine::registerStruct<RoomUpgrade>("RoomUpgrade");
    engine::registerRecord<RoomSO>("RoomSO");
}

}  // namespace game
