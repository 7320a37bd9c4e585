#pragma once
// A tab at the right screen edge that slides in while the current room is unlocked and the
// cash covers the next locked room's price; a tap on it moves to that room. Once every room
// is unlocked it slides out (if shown) and destroys itself.

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/ui/button.h"

#include <functional>

namespace engine {
class RectTransform;
}  // namespace engine

namespace game {

class Room;

class NextRoomAvailablePopUp : public engine::Component {
public:
    bool isOpen() const { return _isOpen; }
    engine::Button* button() const { return _button.get(); }
    // The first room, in room order, that is locked; null when all are open.
    static Room* NextRoomToUnlock();

    void RefreshCanAfford();
    void Open();
    void Close(std::function<void()> onEnd = nullptr);
    void FocusOnNextRoom();

    void onFirstFrame() override;
    void onDestroy() override;

private:
    void slideTo(float x, std::function<void()> onEnd);
    void unsubscribe();

    engine::Handle<engine::RectTransform> _rectTransform;
    engine::Handle<engine::Button> _button;
    bool _isOpen = false;
    bool _subscribed = false;
};

}  // namespace game
