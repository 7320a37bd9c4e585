/*
 * Slides a tab in or out depending on whether the next locked room can be bought now. Room
 * changes, unlocks and cash events all lead to RefreshCanAfford, which looks up the first locked
 * room and calls Open or Close. These skip repeats through _isOpen and leave the motion to
 * slideTo, whose end callback lets the tab destroy itself after its last slide.
 */
#include "game/rooms_ui/next_room_available_pop_up.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/resources/resource_manager.h"
#include "game/rooms_scene/room.h"
#include "game/rooms/room_so.h"
#include "game/rooms_scene/rooms_manager.h"

namespace game {
namespace {
constexpr float kSlideSeconds = 0.15f;
}

Room* NextRoomAvailablePopUp::NextRoomToUnlock() {
    RoomsManager* rooms = RoomsManager::Ins();
    if (!rooms) return nullptr;
    for (const auto& handle : rooms->rooms()) {
        Room* room = handle.get();
        // Rooms that are gone or have no record are passed over, so they never hold the search up.
        RoomSO* record = room ? room->roomSO() : nullptr;
        if (record && !record->IsUnlocked()) return room;
    }
    return nullptr;
}

void NextRoomAvailablePopUp::onFirstFrame() {
    _rectTransform = getComponent<engine::RectTransform>();
    _button = getComponent<engine::Button>();
    if (engine::Button* b = _button.get()) b->onClick.add(this, &NextRoomAvailablePopUp::FocusOnNextRoom);
    if (RoomsManager* rooms = RoomsManager::Ins()) {
        rooms->onRoomChange.add(this, &NextRoomAvailablePopUp::RefreshCanAfford);
        rooms->onRoomUnlock.add(this, &NextRoomAvailablePopUp::RefreshCanAfford);
    }
    ResourceManager::Ins()->AddResourceEvent(ResourceSaveId::Cash, this, &NextRoomAvailablePopUp::RefreshCanAfford);
    _subscribed = true;
    RefreshCanAfford();
}

void NextRoomAvailablePopUp::onDestroy() {
    unsubscribe();
    // A slide still running would go on writing to the rect of an object being destroyed.
    if (engine::Tweens* tweens = engine::Tweens::current())
        if (engine::RectTransform* rect = _rectTransform.get()) tweens->kill(*rect);
}

void NextRoomAvailablePopUp::unsubscribe() {
    // Called both when no locked room is left and on destruction; the flag turns the second call
    // into a no-op.
    if (!_subscribed) return;
    if (RoomsManager* rooms = RoomsManager::Ins()) {
        rooms->onRoomChange.remove(this, &NextRoomAvailablePopUp::RefreshCanAfford);
        rooms->onRoomUnlock.remove(this, &NextRoomAvailablePopUp::RefreshCanAfford);
    }
    ResourceManager::Ins()->RemoveResourceEvent(ResourceSaveId::Cash, this, &NextRoomAvailablePopUp::RefreshCanAfford);
    _subscribed = false;
}

void NextRoomAvailablePopUp::RefreshCanAfford() {
    Room* next = NextRoomToUnlock();
    if (!next) {
        // Leaves the events before closing, so a later cash or room change cannot enter this
        // branch again during the slide.
        unsubscribe();
        // The callback can run after the slide, so it captures a handle instead of this and checks
        // that the object still exists and is not already being destroyed.
        engine::Handle<engine::GameObject> self(gameObject());
        Close([self] {
            engine::GameObject* object = self.get();
            if (object && !object->isDestroying())
                if (engine::World* world = object->world()) world->destroy(*object);
        });
        return;
    }
    RoomsManager* rooms = RoomsManager::Ins();
    Room* cur = rooms ? rooms->curRoom() : nullptr;
    RoomSO* curRecord = cur ? cur->roomSO() : nullptr;
    // NextRoomToUnlock returns only rooms with a record, so next's record needs no null test.
    if (curRecord && curRecord->IsUnlocked() && next->roomSO()->CanAffordUnlock())
        Open();
    else
        Close();
}

void NextRoomAvailablePopUp::slideTo(float x, std::function<void()> onEnd) {
    engine::RectTransform* rect = _rectTransform.get();
    if (!rect) {
        // With nothing to slide the callback runs at once; otherwise a Close that ends in
        // destruction would never finish.
        if (onEnd) onEnd();
        return;
    }
    const engine::Vec2 target{x, rect->anchoredPosition().y};
    engine::Tweens* tweens = engine::Tweens::current();
    if (!tweens) {
        rect->setAnchoredPosition(target);
        if (onEnd) onEnd();
        return;
    }
    // Opening and closing drive the same position, so the slide under way is stopped before the
    // new one starts.
    tweens->kill(*rect);
    auto tween = tweens->to(*rect, &engine::RectTransform::anchoredPosition,
                            &engine::RectTransform::setAnchoredPosition, target, kSlideSeconds);
    if (onEnd) tween.onComplete([onEnd = std::move(onEnd)] { onEnd(); });
}

void NextRoomAvailablePopUp::Open() {
    if (_isOpen) return;
    engine::RectTransform* rect = _rectTransform.get();
    // The tab moves half its width to either side of 0: at 200 wide it opens to x = -100 and
    // closes to x = 100.
    slideTo(rect ? -0.5f * rect->size().x : 0, nullptr);
    _isOpen = true;
}

void NextRoomAvailablePopUp::Close(std::function<void()> onEnd) {
    if (!_isOpen) {
        // A tab that is already out of view still owes its caller the callback, which is how a
        // hidden one gets destroyed.
        if (onEnd) onEnd();
        return;
    }
    engine::RectTransform* rect = _rectTransform.get();
    slideTo(rect ? 0.5f * rect->size().x : 0, std::move(onEnd));
    // Cleared when the slide starts, not when it ends, so FocusOnNextRoom ignores clicks while the
    // tab moves out.
    _isOpen = false;
}

void NextRoomAvailablePopUp::FocusOnNextRoom() {
    if (!_isOpen) return;
    Room* next = NextRoomToUnlock();
    RoomsManager* rooms = RoomsManager::Ins();
    if (next && rooms) rooms->SetCurRoom(*next);
}

}  // namespace game
