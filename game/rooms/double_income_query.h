#pragma once
// Whether the double-income reward is running, for the room sell price. The double-income
// offer lives in the level scene and registers itself here when it is created; until an offer
// has registered, and once the registered one is gone, the answer is "not active".
// activated() is raised when a double income starts from nothing, so shown prices refresh.

#include "engine/event/event.h"
#include "engine/object/handle.h"

#include <functional>

namespace game {

class DoubleIncomeQuery {
public:
    static bool isRwActive() { return _isRwActive && _isRwActive(); }
    static engine::Event<>& activated() {
        static engine::Event<> event;
        return event;
    }

    // `Offer` is a component with a public bool `isRwActive`.
    template <class Offer>
    static void setOffer(Offer& offer) {
        _isRwActive = [handle = engine::Handle<Offer>(offer)] {
            Offer* live = handle.get();
            return live && live->isRwActive;
        };
    }

private:
    static inline std::function<bool()> _isRwActive;
};

}  // namespace game
