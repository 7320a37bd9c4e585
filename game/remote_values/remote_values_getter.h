#pragma once
// The values that pace ads and rewarded offers. In this build every value is a fixed default;
// nothing is fetched. The per-room price factors pass the room record's own factor through.

namespace game {

enum class RoomId : int;

class RemoteValuesGetter {
public:
    static float CashRewardedInvestorFactor() { return _cashRewardedInvestorFactor; }  // seconds of income
    static float CashRewardedStartDelay() { return _cashRewardedStartDelay; }  // seconds of total play
    static float CashRewardedDelay() { return _cashRewardedDelay; }  // seconds after a cash offer closes
    static float CashRewardedOfferDuration() { return _cashRewardedOfferDuration; }  // seconds on screen
    static float WorkerRewardedStartDelay() { return _workerRewardedStartDelay; }    // seconds of total play
    static float InterStartDelay() { return _interStartDelay; }                      // seconds of total play
    static float InterDelay() { return _interDelay; }  // seconds of game time between interstitials

    static float GetRoomSellPriceFactor(RoomId, float defaultValue) { return defaultValue; }
    static float GetRoomUpgradePriceFactor(RoomId, float defaultValue) { return defaultValue; }

private:
    static constexpr float _cashRewardedInvestorFactor = 72;
    static constexpr float _cashRewardedStartDelay = 120;
    static constexpr float _cashRewardedDelay = 60;
    static constexpr float _cashRewardedOfferDuration = 25;
    static constexpr float _workerRewardedStartDelay = 120;
    static constexpr float _interStartDelay = 100;
    static constexpr float _interDelay = 130;
};

}  // namespace game
