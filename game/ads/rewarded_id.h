#pragma once
// The rewarded offers of the game. Each names itself with its member when it asks for a
// rewarded video, and the member name is written into the ad event names.

#include <string_view>

namespace game {

enum class RewardedId : int {
    DoubleIncomeRewarded = 0,
    RewardedCashOffer = 1,
    RewardedWorker = 2,
    RewardedRoomUpgrade = 3,
    RewardedBuy = 4,
    RewardedButton = 5,
    RewardedPopUp = 6,
    RewardedBoost = 7,
    RewardedChest = 8,
    RewardedGem = 9,
};

constexpr std::string_view rewardedIdName(RewardedId id) {
    switch (id) {
        case RewardedId::DoubleIncomeRewarded: return "DoubleIncomeRewarded";
        case RewardedId::RewardedCashOffer: return "RewardedCashOffer";
        case RewardedId::RewardedWorker: return "RewardedWorker";
        case RewardedId::RewardedRoomUpgrade: return "RewardedRoomUpgrade";
        case RewardedId::RewardedBuy: return "RewardedBuy";
        case RewardedId::RewardedButton: return "RewardedButton";
        case RewardedId::RewardedPopUp: return "RewardedPopUp";
        case RewardedId::RewardedBoost: return "RewardedBoost";
        case RewardedId::RewardedChest: return "RewardedChest";
        case RewardedId::RewardedGem: return "RewardedGem";
    }
    return "Unknown";
}

}  // namespace game
