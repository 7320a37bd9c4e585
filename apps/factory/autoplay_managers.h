#pragma once
// The bot's manager behaviours, through the manager interface a player uses.

#include "autoplay.h"

#include <map>
#include <string>

// While a manager panel shows: in the assign panel taps automate when it can be pressed, else
// a star or diamond upgrade whose costs show as held, else closes the panel; in the upgrade
// panel buys what shows as held and closes; the not-found panel it closes. The managers panel
// it closes after a look of a few seconds.
class AutoplayManagerPanels : public AutoplayBehaviour {
public:
    bool act(AutoplayFinger& finger) override;

private:
    double _closeCollectionAt = -1;  // when the look at the managers panel ends
};

// Cards come from the managers panel's tester key S, pressed every 20 s of game time (the
// chests and shop bundles hand out cards too); after each new card the bot opens the managers
// panel for a look, as a player does. The manager button over the room on screen is tapped
// after a new card, or when that room's button was not looked at for a while.
class AutoplayManagerCards : public AutoplayBehaviour {
public:
    bool act(AutoplayFinger& finger) override;

private:
    double _nextCardKey = 5;
    bool _collectionLook = false;             // a card came since the last look at the managers panel
    std::map<std::string, double> _nextLook;  // per room (by its button's room): next tap on the manager button
    int _cardsSeen = 0;                       // card keys pressed; a room's button is due again after a new one
    std::map<std::string, int> _cardsAtLook;
};
