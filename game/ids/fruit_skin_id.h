#pragma once
// The looks of fruit-based objects: which fruit, and plain or golden.

#include "engine/enum_table/enum_table.h"

#include <string_view>

namespace game {

enum class FruitSkinId : int {
    Strawberry = 0,
    Blueberry = 1,
    Pumpkin = 2,
};

constexpr auto enumTable(FruitSkinId) {
    return engine::makeEnumTable<FruitSkinId>(
        "FruitSkinId", {
        {"Strawberry", FruitSkinId::Strawberry},
        {"Blueberry", FruitSkinId::Blueberry},
        {"Pumpkin", FruitSkinId::Pumpkin}});
}

// There is no 1: saved and authored values keep the numbers.
enum class GoldenObjState : int {
    Basic = 0,
    Golden = 2,
};

constexpr auto enumTable(GoldenObjState) {
    return engine::makeEnumTable<GoldenObjState>(
        "GoldenObjState", {
        {"Basic", GoldenObjState::Basic},
        {"Golden", GoldenObjState::Golden}});
}

constexpr std::string_view fruitSkinIdName(FruitSkinId id) {
    return engine::enumName(id, "Unknown");
}

constexpr std::string_view goldenObjStateName(GoldenObjState state) {
    return engine::enumName(state, "Unknown");
}

}  // namespace game
