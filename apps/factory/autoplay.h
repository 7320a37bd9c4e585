#pragma once
// A player that plays by itself, for headless runs and soak tests. It uses only what a
// player's taps reach: the floating sell button of the room on screen, swipes between rooms,
// and the room's unlock, level and upgrade buttons (managers are hired through their panels,
// by ManagerBot). Every half second it
// sells what waits, then opens the next room when it can, else buys the cheapest purchase it
// can afford unless it is saving for the next room; a purchase in another room is preceded by
// a swipe there.

#include "engine/input/input.h"
#include "engine/object/world.h"

#include <vector>

struct AutoplayStats {
    int sellTaps = 0;
    int swipes = 0;
    int purchases = 0;  // what each room sold is in the sales counter
};

class Autoplay {
public:
    explicit Autoplay(engine::Input& input) : _input(input) {}

    // Called once a frame, in the Update phase.
    void update(const engine::Time& time);
    const AutoplayStats& stats() const { return _stats; }

private:
    struct Purchase {
        double cost = 0;
        int roomIndex = -1;
        int kind = 0;  // 0 unlock, 1 level, 2 upgrade row
        int upgradeIndex = -1;
    };

    bool sellOnScreen();
    std::vector<Purchase> affordablePurchases();
    double nextUnlockCost() const;  // 0 when every room is open
    void buy(const Purchase& purchase);
    void swipeTowards(int roomIndex);

    engine::Input& _input;
    AutoplayStats _stats;
    double _nextDecision = 0;
    bool _swipeHeld = false;
    float _swipeDx = 0;
};
