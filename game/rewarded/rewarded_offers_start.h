#pragma once
// Starts the level's pop-up cycle: _popUpStartDelay seconds of real time after the level's
// first frame it calls the pop-up's BuildPopup (the pop-up itself never starts on its own).

#include "engine/object/component.h"

namespace game {

class RewardedOffersStart : public engine::Component {
public:
    float _popUpStartDelay = 30;

    void onFirstFrame() override;
};

}  // namespace game
