#pragma once
// The manager button floating over an unlocked room. Without a hired manager a click offers
// the room's best hirable manager (assign panel) or says none is there (not-found panel). Once
// a manager is known the button shows its portrait and runs its selling loop: the radial
// `_fill` grows from 0 to 1 over the manager's `sellClickDelay`, then the manager presses the
// room's sell button, which sells a waiting product at the room's price times the manager's
// profit factor, its text in `managerFont`. A tick with nothing waiting sells nothing. A click
// then opens the manager's upgrade panel.
//
// ManagerAssignButtonManager clones the button for each room that asks for one.

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/render/camera.h"
#include "engine/scene_files/template_ref.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/image.h"
#include "game/rooms_scene/room.h"
#include "game/selling/sell_socket_button_manager.h"

#include <string>

namespace game {

class ManagerSO;

class ManagerAssignButton : public engine::Component {
public:
    engine::Handle<engine::Image> _background;
    engine::Handle<engine::Image> _icon;
    engine::Handle<engine::Image> _fill;  // radial progress of the selling timer
    std::string managerFont;              // font of the manager's sale texts

    // Binds the click on this object's button and takes the main camera.
    void onCreate() override;
    void onDestroy() override;
    // Follows the room's button point on the screen.
    void afterUpdate() override;

    void SetTargetRoom(Room& room);
    void OnClick();
    void Refresh();
    void TryStartClickTimer();
    void ClickSellButton();

    Room* targetRoom() const { return _targetRoom.get(); }
    ManagerSO* managerSO() const { return _managerSO; }
    bool IsSelling() const { return _clickSequence.isActive(); }

private:
    engine::Handle<Room> _targetRoom;
    ManagerSO* _managerSO = nullptr;  // records live for the run
    engine::Handle<engine::Camera> _cam;
    engine::TweenHandle _clickSequence;
    engine::Handle<SellSocketButtonManager> _sellSocketButtonManager;
};

class ManagerAssignButtonManager : public engine::Component {
public:
    static ManagerAssignButtonManager* Ins();

    engine::TemplateRef managerAssignButton_PRF;

    // Registers as the rooms' button maker; rooms created after it get their buttons, so the
    // scene puts it before the rooms.
    void onCreate() override;
    // A new button under this object for `room`; null, logged, without a usable template.
    ManagerAssignButton* AddButtonToRoom(Room& room);
};

}  // namespace game
