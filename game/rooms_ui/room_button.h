#pragma once
// One button of the room strip. A click makes its room the current one (the tutorial does not
// hold it back). It shows the room's icon, the lock while the room is locked, and, while its
// room is the current one, the select colour, a larger icon and the room's name.

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/ui/button.h"

#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class Room;
class RoomSO;

class RoomButton : public engine::Component {
public:
    engine::Handle<engine::Image> _background;
    engine::Handle<engine::Image> _roomIcon;
    engine::Handle<engine::GameObject> _lock;
    engine::Handle<engine::Text> _roomNameText;
    engine::Color _selectColor{1, 0.85f, 0.3f, 1};
    engine::Color _unselectColor{1, 1, 1, 1};
    engine::Handle<Room> _room;

    Room* room() const;
    engine::Button* button() const { return _button.get(); }

    void SetRoom(Room& room);
    void SetBackground(const std::string& sprite);
    void RefreshLock();
    void RefreshSelect();
    void Select();
    void Unselect();

    void onCreate() override;
    void onDestroy() override;

private:
    void OnClick();
    void unsubscribe();

    engine::Handle<engine::Button> _button;
    RoomSO* _subscribedRecord = nullptr;  // records live for the run
    bool _subscribedRooms = false;
};

}  // namespace game
