#pragma once
// The unlock button of the current room: shown while the room is locked and the room before it
// is open, with the unlock price. Pressable (and hit by pointers) only while the cash covers
// the price; a press unlocks the room and raises the rooms manager's onRoomUnlock.

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/ui/button.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace game {

class RoomUnlockButton : public engine::Component {
public:
    engine::Handle<engine::Image> _costIcon;
    engine::Handle<engine::Text> _costText;

    engine::Button* button() const { return _button.get(); }

    void Refresh();
    void RefreshCanAfford();
    void TryUnlock();

    void onFirstFrame() override;
    void onDestroy() override;

private:
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    engine::Handle<engine::Button> _button;
    bool _subscribed = false;
};

}  // namespace game
