#pragma once
// The autoplay's manager behaviour, through the manager interface a player uses: on the room
// on screen it presses the manager button; in the assign panel it presses automate when the
// manager qualifies, else a star or diamond upgrade it can pay for, else it closes the panel;
// in the upgrade panel it buys what it can pay for and closes; the not-found panel it closes.
// Cards come from the managers panel's tester key S, pressed every 20 s of game time (the
// chests and shop bundles that hand out cards are not in the game yet); after each new card the
// bot opens the managers panel for a look of 3 s, as a player does, and closes it again.

#include "engine/input/input.h"
#include "engine/time/time.h"

struct ManagerBotStats {
    int cardKeys = 0;
    int hires = 0;
    int upgrades = 0;
};

class ManagerBot {
public:
    explicit ManagerBot(engine::Input& input) : _input(input) {}

    // Called once a frame, in the Update phase.
    void update(const engine::Time& time);
    const ManagerBotStats& stats() const { return _stats; }

private:
    bool workOpenPanel();

    engine::Input& _input;
    ManagerBotStats _stats;
    double _nextDecision = 0;
    double _nextCardKey = 5;
    bool _keyHeld = false;
    bool _newCard = false;      // a card came since the last look at the managers panel
    double _closePanelAt = -1;  // when the look at the managers panel ends
};
