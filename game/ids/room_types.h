#pragma once
// The rooms of a level and the kinds of per-room upgrade. Member names go into analytics
// event names and into the authored records.

#include "engine/enum_table/enum_table.h"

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

constexpr auto enumTable(RoomId) {
    return engine::makeEnumTable<RoomId>(
        "RoomId", {
        {"Room1", RoomId::Room1},
        {"Room2", RoomId::Room2},
        {"Room3", RoomId::Room3},
        {"Room4", RoomId::Room4},
        {"Room5", RoomId::Room5},
        {"Room6", RoomId::Room6},
        {"Room7", RoomId::Room7},
        {"Room8", RoomId::Room8}});
}

enum class RoomUpgradeType : int {
    Worker = 0,          // active workers of the room's first line
    Shoes = 1,           // walking speed of the room's workers
    Tools = 2,           // seconds of one conversion; the room's production duration
    FruitGrowDelay = 3,  // seconds between two spawns of a plant or straw bed
    Customer = 4,        // bought and saved like the others; nothing reads its value yet
    Worker2 = 5,         // active workers of a double room's second line
};

constexpr auto enumTable(RoomUpgradeType) {
    return engine::makeEnumTable<RoomUpgradeType>(
        "RoomUpgradeType", {
        {"Worker", RoomUpgradeType::Worker},
        {"Shoes", RoomUpgradeType::Shoes},
        {"Tools", RoomUpgradeType::Tools},
        {"FruitGrowDelay", RoomUpgradeType::FruitGrowDelay},
        {"Customer", RoomUpgradeType::Customer},
        {"Worker2", RoomUpgradeType::Worker2}});
}

constexpr std::string_view roomIdName(RoomId id) {
    return engine::enumName(id, "Unknown");
}

constexpr std::string_view roomUpgradeTypeName(RoomUpgradeType type) {
    return engine::enumName(type, "Unknown");
}

}  // namespace game
