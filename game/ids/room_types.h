#pragma once
// The rooms of a level and the kinds of per-room upgrade. Member names go into analytics
// event names and into the authored records.

#include <string_view>

namespace game {

enum class RoomId : int {
    Room1 = 0,
    Room2 = 1,
    Room3 = 2,
    Room4 = 3,
    Room5 = 4,
    Room6 = 5,
    Room7 = 6,
    Room8 = 7,
};

enum class RoomUpgradeType : int {
    Worker = 0,          // active workers of the room's first line
    Shoes = 1,           // walking speed of the room's workers
    Tools = 2,           // seconds of one conversion; the room's production duration
    FruitGrowDelay = 3,  // seconds between two spawns of a plant or straw bed
    Customer = 4,        // bought and saved like the others; nothing reads its value yet
    Worker2 = 5,         // active workers of a double room's second line
};

constexpr std::string_view roomIdName(RoomId id) {
    switch (id) {
        case RoomId::Room1:
            return "Room1";
        case RoomId::Room2:
            return "Room2";
        case RoomId::Room3:
            return "Room3";
        case RoomId::Room4:
            return "Room4";
        case RoomId::Room5:
            return "Room5";
        case RoomId::Room6:
            return "Room6";
        case RoomId::Room7:
            return "Room7";
        case RoomId::Room8:
            return "Room8";
    }
    return "Unknown";
}

constexpr std::string_view roomUpgradeTypeName(RoomUpgradeType type) {
    switch (type) {
        case RoomUpgradeType::Worker:
            return "Worker";
        case RoomUpgradeType::Shoes:
            return "Shoes";
        case RoomUpgradeType::Tools:
            return "Tools";
        case RoomUpgradeType::FruitGrowDelay:
            return "FruitGrowDelay";
        case RoomUpgradeType::Customer:
            return "Customer";
        case RoomUpgradeType::Worker2:
            return "Worker2";
    }
    return "Unknown";
}

}  // namespace game
