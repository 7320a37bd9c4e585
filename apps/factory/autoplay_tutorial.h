#pragma once
// The bot's tutorial behaviour: while the tutorial's overlay is shown it follows the hand. Once
// the hand points, it taps what lies in the spotlight: the button there through its tap point,
// or the spotlight's centre when a 3D object is lit (the level chest). While the overlay waits
// for its spotlight, nothing else gets a turn (the dimming would stop those taps anyway).

#include "autoplay.h"

class AutoplayTutorial : public AutoplayBehaviour {
public:
    bool act(AutoplayFinger& finger) override;
};
