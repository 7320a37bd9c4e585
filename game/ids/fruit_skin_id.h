#pragma once
// The looks of fruit-based objects: which fruit, and plain or golden.

#include <string_view>

namespace game {

enum class FruitSkinId : int {
    Strawberry = 0,
    Blueberry = 1,
    Pumpkin = 2,
};

// There is no 1: saved and authored values keep the numbers.
enum class GoldenObjState : int {
    Basic = 0,
    Golden = 2,
};

constexpr std::string_view fruitSkinIdName(FruitSkinId id) {
    switch (id) {
        case FruitSkinId::Strawberry:
            return "Strawberry";
        case FruitSkinId::Blueberry:
            return "Blueberry";
        case FruitSkinId::Pumpkin:
            return "Pumpkin";
    }
    return "Unknown";
}

constexpr std::string_view goldenObjStateName(GoldenObjState state) {
    switch (state) {
        case GoldenObjState::Basic:
            return "Basic";
        case GoldenObjState::Golden:
            return "Golden";
    }
    return "Unknown";
}

}  // namespace game
