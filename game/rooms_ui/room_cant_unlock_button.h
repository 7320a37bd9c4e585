#pragma once
// The marker shown on the current room while the room before it is still locked.

#include "engine/object/component.h"

namespace game {

class RoomCantUnlockButton : public engine::Component {
public:
    void Refresh();

    void onFirstFrame() override;
    void onDestroy() override;

private:
    bool _subscribed = false;
};

}  // namespace game
