/*
 * Ties one button to one room: SetRoom fills in icon and name, listens to the record for unlocks
 * and to the rooms manager for room changes, then refreshes lock and selection. A click only asks
 * the manager for the room; the look follows when onRoomChange reaches RefreshSelect. Each button
 * compares itself with the manager's current room, so none has to know about the others.
 */
#include "game/rooms_ui/room_button.h"

#include "engine/object/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/rooms_scene/room.h"
#include "game/rooms/room_so.h"
#include "game/rooms_scene/rooms_manager.h"

namespace game {
namespace {
constexpr float kSelectedIconScale = 1.22f;
constexpr float kSelectSeconds = 0.15f;
constexpr float kUnselectSeconds = 0.25f;

void scaleIcon(engine::Image* icon, float to, float seconds) {
    if (!icon) return;
    engine::Transform& t = icon->transform();
    engine::Tweens* tweens = engine::Tweens::current();
    if (!tweens) {
        // Without tweens the scale jumps straight to its end value.
        t.setLocalScale(engine::Vec3(to));
        return;
    }
    // Quick room changes would otherwise leave a growing and a shrinking tween on the same icon.
    tweens->kill(t);
    tweens->scale(t, to, seconds);
}
}  // namespace

Room* RoomButton::room() const {
    return _room.get();
}

void RoomButton::onCreate() {
    _button = getComponent<engine::Button>();
    if (engine::Button* button = _button.get()) button->onClick.add(this, &RoomButton::OnClick);
}

void RoomButton::onDestroy() {
    unsubscribe();
}

void RoomButton::unsubscribe() {
    // The record outlives this button, so a handler left on it would point to a destroyed object.
    if (_subscribedRecord) _subscribedRecord->onUnlock.remove(this, &RoomButton::RefreshLock);
    _subscribedRecord = nullptr;
    // The manager is looked up again, not stored, because it may be destroyed before this button.
    if (_subscribedRooms)
        if (RoomsManager* rooms = RoomsManager::Ins()) rooms->onRoomChange.remove(this, &RoomButton::RefreshSelect);
    _subscribedRooms = false;
}

void RoomButton::OnClick() {
    Room* target = _room.get();
    RoomsManager* rooms = RoomsManager::Ins();
    if (target && rooms) rooms->SetCurRoom(*target);
}

void RoomButton::SetRoom(Room& room) {
    // Drops the handlers of an earlier room first, so a reused button does not react to both.
    unsubscribe();
    _room = &room;
    RoomSO* record = room.roomSO();
    if (record) {
        if (engine::Image* icon = _roomIcon.get()) icon->sprite = record->roomIcon.path;
        if (engine::Text* label = _roomNameText.get()) label->setText(record->roomName);
        record->onUnlock.add(this, &RoomButton::RefreshLock);
        _subscribedRecord = record;
    }
    // Runs even without a record: icon and name then stay as they were, and the lock is hidden.
    RefreshLock();
    if (RoomsManager* rooms = RoomsManager::Ins()) {
        rooms->onRoomChange.add(this, &RoomButton::RefreshSelect);
        _subscribedRooms = true;
    }
    // Sets the first look without waiting for a room change; with no rooms manager the button
    // shows as unselected.
    RefreshSelect();
}

void RoomButton::SetBackground(const std::string& sprite) {
    if (engine::Image* background = _background.get()) background->sprite = sprite;
}

void RoomButton::RefreshLock() {
    Room* room = _room.get();
    RoomSO* record = room ? room->roomSO() : nullptr;
    if (engine::GameObject* lock = _lock.get()) lock->setActive(record && !record->IsUnlocked());
}

void RoomButton::RefreshSelect() {
    RoomsManager* rooms = RoomsManager::Ins();
    Room* room = _room.get();
    // The room test matters when the level has no current room: a button without a room would
    // otherwise match, null against null.
    if (rooms && room && rooms->curRoom() == room)
        Select();
    else
        Unselect();
}

void RoomButton::Select() {
    if (engine::Image* background = _background.get()) background->setColor(_selectColor);
    scaleIcon(_roomIcon.get(), kSelectedIconScale, kSelectSeconds);
    if (engine::Text* label = _roomNameText.get()) label->gameObject().setActive(true);
}

void RoomButton::Unselect() {
    if (engine::Image* background = _background.get()) background->setColor(_unselectColor);
    scaleIcon(_roomIcon.get(), 1, kUnselectSeconds);
    if (engine::Text* label = _roomNameText.get()) label->gameObject().setActive(false);
}

}  // namespace game
