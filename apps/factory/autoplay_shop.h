#pragma once
// The bot's shop behaviours: going through the chest opening screen, renovating when the
// renovate button shows its dot, buying what helps in the shop now and then, and tapping the
// chest of the level when it is on screen.

#include "autoplay.h"
#include "engine/object/kept_search.h"

namespace game {
class Chest3D;
class RemoveAdsPopUp;
class RenovateOpenButton;
}  // namespace game

// While the chest opening screen waits for taps: taps it (next item, then continue).
class AutoplayChestScreen : public AutoplayBehaviour {
public:
    bool act(AutoplayFinger& finger) override;
};

// Opens the renovation panel while the renovate button shows its dot; in the panel, renovates
// when the button can be pressed, else closes it.
class AutoplayRenovate : public AutoplayBehaviour {
public:
    bool act(AutoplayFinger& finger) override;

private:
    double _nextLook = 0;
    engine::KeptSearch<game::RenovateOpenButton> _openButtons;
};

// Every few minutes: opens the shop, buys the star pack while the diamonds cover it (stars
// level managers), takes the once-only offers not yet taken (doubled income for ever, remove
// ads, the starter bundle), the day's chance pack and the smallest diamond pack once per visit,
// then closes the shop.
class AutoplayShop : public AutoplayBehaviour {
public:
    bool act(AutoplayFinger& finger) override;

private:
    double _nextVisit = 60;
    bool _tookPack = false;
    bool _tookDailyPack = false;
};

// When the remove-ads pop-up opens after an interstitial, takes its offer: no more
// interstitials interrupt the bot's play.
class AutoplayRemoveAdsPopUp : public AutoplayBehaviour {
public:
    bool act(AutoplayFinger& finger) override;

private:
    engine::KeptSearch<game::RemoveAdsPopUp> _popUps;  // gone for good once ads are removed
};

// Taps the level chest when its room is on screen.
class AutoplayLevelChest : public AutoplayBehaviour {
public:
    bool act(AutoplayFinger& finger) override;

private:
    engine::KeptSearch<game::Chest3D> _chests;
};
