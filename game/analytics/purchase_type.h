#pragma once
// How a room level was paid for, as written into the room upgrade event.

#include <string_view>

namespace game {

enum class PurchaseType : int {
    RW = 0,    // granted by a rewarded video
    Coin = 1,  // paid with cash
};

constexpr std::string_view purchaseTypeName(PurchaseType type) {
    return type == PurchaseType::RW ? "RW" : "Coin";
}

}  // namespace game
