#pragma once
// The bot's taste for rewarded offers: it taps, as a player would and only while the button can
// be pressed, one offer that helps the factory grow: double income once nothing is banked, a cash
// offer worth a fifth of the balance or more, the sign of the free extra worker, the free
// diamonds and the pop-up. It leaves the boost alone (nothing of the factory reads it). Nothing
// is tapped while an ad is on screen; after a tap it waits for the video, and an offer tapped
// once is left alone for a while, so one that keeps failing never keeps the finger from selling.

#include "autoplay.h"
#include "autoplay_held.h"

namespace game {
class WorkerRewardedButton;
}

#include <map>
#include <string>

// The tap kinds of the rewarded offers it taps (AutoplayStats::taps): in editor play each tap
// pays at once, as a watched video would.
inline constexpr const char* kRewardedOfferTapKinds[] = {"double income", "cash offer", "worker sign", "free diamonds",
                                                         "pop-up"};

class AutoplayRewarded : public AutoplayBehaviour {
public:
    bool act(AutoplayFinger& finger) override;

private:
    bool tapOffer(AutoplayFinger& finger, const engine::Button* button, const char* kind);
    bool ready(AutoplayFinger& finger, const char* kind) const;

    double _nextLook = 0;
    std::map<std::string, double> _nextTry;  // per offer kind: when it may be tapped again
    AutoplayHeld<game::WorkerRewardedButton> _signs;
};
