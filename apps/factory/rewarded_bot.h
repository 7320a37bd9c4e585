#pragma once
// The autoplay bot's taste for rewarded offers: once a second it presses, as a player would
// and only while the button can be pressed, one offer that helps the factory grow: double
// income when it is about to run out, a cash offer worth a fifth of the balance or more, the
// free extra worker, the free diamonds and a pop-up of cash. It leaves the boost alone
// (nothing of the factory reads it). Nothing is pressed while an ad is on screen, and after a
// press it waits for the video before it looks again.

#include "engine/time/time.h"

namespace engine {
class World;
}

struct RewardedBotStats {
    int doubleIncome = 0;
    int cashOffers = 0;
    int workers = 0;
    int gems = 0;
    int popUps = 0;
};

class RewardedBot {
public:
    void update(const engine::Time& time);
    void printSummary() const;

private:
    bool pressOne(engine::World& world);

    double _next = 0;
    RewardedBotStats _stats;
};
