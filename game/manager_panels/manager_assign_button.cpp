/*
 * Runs the manager button of a room: it follows the room on screen, answers clicks and sells on
 * the manager's behalf. SetTargetRoom links the button to the room's record, whose hire event
 * calls Refresh; Refresh takes over the hired manager and starts an endless tween loop that calls
 * ClickSellButton at the end of each round. Clicks by the player go through OnClick and only open
 * or drive panels. The manager component at the end makes the buttons from a template and links
 * each to its room.
 */
#include "game/manager_panels/manager_assign_button.h"

#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/projection.h"
#include "game/audio/buttons_haptic_manager.h"
#include "game/manager_panels/manager_upgrade_panels.h"
#include "game/manager_panels/scene_instance.h"
#include "game/managers/manager_so.h"
#include "game/rooms_scene/room.h"
#include "game/rooms_scene/room_manager_buttons.h"
#include "game/rooms_scene/rooms_cam_manager.h"
#include "game/selling/sell_socket.h"
#include "game/selling/sell_socket_button.h"
#include "game/selling/sell_socket_button_manager.h"

namespace game {
namespace {

engine::Handle<ManagerAssignButtonManager> gButtonManager;

}  // namespace

void ManagerAssignButton::onCreate() {
    if (auto* button = getComponent<engine::Button>())
        button->onClick.add(this, &ManagerAssignButton::OnClick);
    // The camera manager may not exist yet; afterUpdate tries again while the handle is empty.
    if (RoomsCamManager* cams = RoomsCamManager::Ins()) _cam = cams->Camera();
}

void ManagerAssignButton::onDestroy() {
    // The loop has no end of its own, so it is stopped with the button.
    if (engine::Tweens* tweens = engine::Tweens::current(); tweens && _clickSequence.isActive())
        _clickSequence.kill();
    // The record can outlive this button, so the listener must go, or a later hire would call a
    // destroyed object.
    if (Room* room = _targetRoom.get())
        if (RoomSO* record = room->roomSO())
            record->onManagerHired.remove(this, &ManagerAssignButton::Refresh);
}

void ManagerAssignButton::SetTargetRoom(Room& room) {
    // The old record is released first, so hires in the former room no longer reach this button,
    // and setting the same room twice leaves one listener, not two.
    if (Room* old = _targetRoom.get())
        if (RoomSO* record = old->roomSO())
            record->onManagerHired.remove(this, &ManagerAssignButton::Refresh);
    _targetRoom = room;
    if (RoomSO* record = room.roomSO()) record->onManagerHired.add(this, &ManagerAssignButton::Refresh);
    // The room may have a manager already, in which case no hire event would come to start the
    // loop.
    Refresh();
}

void ManagerAssignButton::afterUpdate() {
    Room* room = _targetRoom.get();
    engine::Transform* anchor = room ? room->managerAssignButtonPos() : nullptr;
    if (!anchor) return;
    if (!_cam)
        if (RoomsCamManager* cams = RoomsCamManager::Ins()) _cam = cams->Camera();
    // When the point has no screen position, the button stays where it was last placed.
    if (std::optional<engine::Vec2> screen = engine::worldToScreen(anchor->position(), _cam.get()))
        transform().setPosition({screen->x, screen->y, 0});
}

void ManagerAssignButton::Refresh() {
    Room* room = _targetRoom.get();
    RoomSO* record = room ? room->roomSO() : nullptr;
    if (record)
        if (ManagerSO* hired = record->hiredManagerSO()) _managerSO = hired;
    if (!_managerSO) return;
    if (engine::Image* icon = _icon.get(); icon && !_managerSO->icon.path.empty())
        icon->sprite = _managerSO->icon.path;
    // Refresh may run many times; the call returns early while a loop is active, so rounds never
    // overlap or restart.
    TryStartClickTimer();
}

void ManagerAssignButton::TryStartClickTimer() {
    if (_clickSequence.isActive() || !_managerSO) return;
    engine::Tweens* tweens = engine::Tweens::current();
    engine::Image* fill = _fill.get();
    if (!tweens || !fill) return;
    const engine::Handle<ManagerAssignButton> self(this);
    // A delay of zero or less becomes 1 s, which keeps the endless loop from spinning without
    // pause; 2.5 stays 2.5.
    const float delay = _managerSO->sellClickDelay > 0 ? _managerSO->sellClickDelay : 1.f;
    engine::Sequence loop = tweens->sequence();
    // Each round empties the fill, raises it evenly to 1 over the delay and then tries a sale. The
    // reset sits inside the loop so that each repeat starts from empty.
    loop.appendCallback([self] {
            if (ManagerAssignButton* b = self.get())
                if (engine::Image* f = b->_fill.get()) f->setFillAmount(0);
        })
        .append(tweens->to(*fill, &engine::Image::fillAmount, &engine::Image::setFillAmount, 1.f, delay)
                    .setEase(engine::Ease::Linear))
        .appendCallback([self] {
            if (ManagerAssignButton* b = self.get()) b->ClickSellButton();
        })
        .setLoops(-1)
        .setTarget(*this);
    _clickSequence = loop;
}

void ManagerAssignButton::ClickSellButton() {
    Room* room = _targetRoom.get();
    if (!room || !_managerSO) return;
    // Looked up on the first round that needs it and then kept. If none is found, the next round
    // searches again.
    if (!_sellSocketButtonManager)
        _sellSocketButtonManager =
            room->gameObject().getComponentInChildren<SellSocketButtonManager>(engine::IncludeInactive::Yes);
    SellSocketButtonManager* sales = _sellSocketButtonManager.get();
    SellSocketButton* button = sales ? sales->curButton.get() : nullptr;
    // Customer rooms have no sell button; a hidden button means nothing waits to be sold.
    if (!button || !button->gameObject().activeInHierarchy()) return;
    const ManagerUpgradeData* level = _managerSO->curUpData();
    // Without level data the factor is 1, so the sale goes through at the plain price.
    sales->ManagerSell(level ? level->profitFactor : 1.f, managerFont);
}

void ManagerAssignButton::OnClick() {
    Room* room = _targetRoom.get();
    RoomSO* record = room ? room->roomSO() : nullptr;
    if (!record) return;
    // A hired manager is dealt with first, so a room that has one never offers a candidate.
    if (ManagerSO* hired = record->hiredManagerSO()) {
        if (ManagerUpgradePanel* panel = ManagerUpgradePanel::Ins()) panel->ShowManager(*hired);
        return;
    }
    ManagerSO* candidate = record->GetHirableManager();
    if (!candidate) {
        if (ManagerNotFoundPanel* panel = ManagerNotFoundPanel::Ins()) panel->Open();
        return;
    }
    if (ManagerAssignPanel* panel = ManagerAssignPanel::Ins())
        panel->TryAssignManagerToRoom(*record, *candidate);
}

ManagerAssignButtonManager* ManagerAssignButtonManager::Ins() {
    return FindSceneInstance(gButtonManager);
}

void ManagerAssignButtonManager::onCreate() {
    RoomManagerButtons::setManager(*this);
}

ManagerAssignButton* ManagerAssignButtonManager::AddButtonToRoom(Room& room) {
    const engine::GameObject* prf = managerAssignButton_PRF.get();
    if (!prf) {
        engine::log::error("ManagerAssignButtonManager has no button template", name());
        return nullptr;
    }
    engine::GameObject& made = world().instantiate(*prf, &gameObject());
    auto* button = made.getComponent<ManagerAssignButton>();
    if (!button) {
        engine::log::error("The manager button template has no ManagerAssignButton", name());
        // The clone is already in the world at this point, so it is removed before giving up;
        // otherwise a button without a room would stay on screen.
        world().destroy(made);
        return nullptr;
    }
    button->SetTargetRoom(room);
    if (auto* clickable = made.getComponent<engine::Button>()) ButtonsHapticManagerr::Register(*clickable);
    return button;
}

}  // namespace game
