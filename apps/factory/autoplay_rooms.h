#pragma once
// The bot's room behaviours: selling at the floating sell button, unlocking rooms (through the
// next-room pop-up and the unlock button), buying levels and upgrades in the room upgrade panel,
// and choosing the room to play in from the room strip.

#include "autoplay.h"

#include <map>
#include <string>

// Taps the sell button of the room on screen while it shows.
class AutoplaySell : public AutoplayBehaviour {
public:
    bool act(AutoplayFinger& finger) override;
};

// Taps the next-room pop-up when it slides in, and the unlock button when it can be pressed;
// notes the price on the unlock button whenever one shows, and forgets it once the strip shows
// that room open.
class AutoplayUnlock : public AutoplayBehaviour {
public:
    bool act(AutoplayFinger& finger) override;
};

// While the upgrade panel is open: buys the cheapest row or level the cash label covers unless
// saving for the next room, now and then asks for the rewarded level, else closes the panel.
class AutoplayUpgradePanel : public AutoplayBehaviour {
public:
    bool act(AutoplayFinger& finger) override;

private:
    int _rewardedOpening = -1;  // the opening in which the rewarded button was tried
};

// Opens the upgrade panel when the cash covers the cheapest purchase seen there last time (or
// the room's panel was never looked at), at most every few seconds.
class AutoplayOpenPanel : public AutoplayBehaviour {
public:
    bool act(AutoplayFinger& finger) override;

private:
    double _nextOpen = 0;
};

// Plays in the open room whose sell taps brought in the most per second; an open room played
// for less than a minute comes first, and the next locked room is visited once to read its
// unlock price. Every open room not seen for a while gets a short visit, to sell what waits
// there. Neighbours are reached by a swipe, rooms farther away by a tap on the strip, or by a
// swipe towards them while their strip button lies off the screen.
class AutoplayRoomChoice : public AutoplayBehaviour {
public:
    bool act(AutoplayFinger& finger) override;

private:
    std::string _room;  // the room on screen at the last look, and when that was
    double _lastLook = 0;
    std::map<std::string, double> _lastSeen;  // per room: when it was last on screen
    std::string _visit;                        // the room of a short visit, and its end
    double _visitUntil = 0;
};
