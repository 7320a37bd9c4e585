#pragma once
// The button that opens the room upgrade panel, shown while the current room is unlocked, and
// the arrows beside it that move to the previous and next room while the tutorial allows it.

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/ui/button.h"

namespace game {

class RoomUpgradeButton : public engine::Component {
public:
    engine::Handle<engine::Button> _prevRoomArrow;  // BTN_ChangeRoom(-1)
    engine::Handle<engine::Button> _nextRoomArrow;  // BTN_ChangeRoom(+1)

    engine::Button* button() const { return _button.get(); }

    void Refresh();
    // Moves the current room by `value`, clamped to the rooms, when the tutorial allows it.
    void BTN_ChangeRoom(int value);

    void onFirstFrame() override;
    void onDestroy() override;

private:
    void OpenPanel();

    engine::Handle<engine::Button> _button;
    bool _subscribed = false;
};

}  // namespace game
