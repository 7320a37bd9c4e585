#pragma once
// Whether swipes may change the current room now: not while the room upgrade panel is open,
// and only while the stage tutorial allows it. The panel and the tutorial live in the level
// scene and register themselves here when created; until one has registered, and once the
// registered one is gone, it does not hold swipes back.

#include "engine/object/handle.h"

#include <functional>

namespace game {

class RoomChangeGate {
public:
    static bool isUpgradePanelOpen() { return _isUpgradePanelOpen && _isUpgradePanelOpen(); }
    static bool canChangeIndex() { return !_canChangeIndex || _canChangeIndex(); }

    // `Panel` is a component with a public bool `isOpen`.
    template <class Panel>
    static void setUpgradePanel(Panel& panel) {
        _isUpgradePanelOpen = [handle = engine::Handle<Panel>(panel)] {
            Panel* live = handle.get();
            return live && live->isOpen;
        };
    }
    // `Tutorial` is a component with `bool CanChangeIndex()`.
    template <class Tutorial>
    static void setTutorial(Tutorial& tutorial) {
        _canChangeIndex = [handle = engine::Handle<Tutorial>(tutorial)] {
            Tutorial* live = handle.get();
            return !live || live->CanChangeIndex();
        };
    }
    static void reset() {
        _isUpgradePanelOpen = nullptr;
        _canChangeIndex = nullptr;
    }

private:
    static inline std::function<bool()> _isUpgradePanelOpen;
    static inline std::function<bool()> _canChangeIndex;
};

}  // namespace game
