/*
 * Controls the renovation button's visibility and its notification. Creation decides whether the
 * button is usable now or waits for the room's unlock event. Shortly after the first frame it
 * subscribes to room upgrades, and each upgrade re-evaluates the dot and the shake. Two flags
 * record which subscriptions were made, so that destruction undoes just those.
 */
#include "game/renovation/renovate_open_button.h"

#include "engine/object/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "game/renovation/renovate_panel.h"
#include "game/rooms_scene/room.h"
#include "game/rooms_scene/room_so_finder.h"
#include "game/rooms_scene/rooms_manager.h"

namespace game {

// Hides through the canvas group and leaves the object active; input is switched off too, since an
// alpha of 0 alone only makes the button invisible.
void RenovateOpenButton::setUsable(bool usable) {
    if (engine::CanvasGroup* group = _canvasGroup.get()) {
        group->setAlpha(usable ? 1.f : 0.f);
        group->interactable = usable;
        group->blocksRaycasts = usable;
    }
}

void RenovateOpenButton::onCreate() {
    _canvasGroup = getComponent<engine::CanvasGroup>();
    if (auto* button = getComponent<engine::Button>()) button->onClick.add(this, &RenovateOpenButton::OpenPanel);
    if (engine::GameObject* dot = notificationDot.get()) dot->setActive(false);
    RoomSO* room = RoomSO_Finder::GetRoomSO(roomCondition);
    // A condition that resolves to no record counts as unlocked.
    if (!room || room->IsUnlocked()) {
        setUsable(true);
        return;
    }
    setUsable(false);
    room->onUnlock.add(this, &RenovateOpenButton::UnlockButton);
    _subscribedUnlock = true;
}

void RenovateOpenButton::OpenPanel() {
    if (RenovatePanel* panel = RenovatePanel::Ins()) panel->Open();
}

void RenovateOpenButton::UnlockButton() {
    setUsable(true);
}

void RenovateOpenButton::onFirstFrame() {
    _framesToSubscribe = 1;
}

void RenovateOpenButton::onUpdate() {
    // The counter goes from 1 to 0 on one update, which returns; the next finds 0, subscribes and
    // leaves -1, and from then on the first test returns at once.
    if (_framesToSubscribe < 0 || _framesToSubscribe-- > 0) return;
    if (RoomsManager* rooms = RoomsManager::Ins()) {
        rooms->onRoomUpgrade.add(this, &RenovateOpenButton::RefreshNotification);
        _subscribedUpgrade = true;
    }
    RefreshNotification();
}

void RenovateOpenButton::RefreshNotification() {
    RoomsManager* rooms = RoomsManager::Ins();
    // Starts false for a level without rooms, so an empty list does not count as complete. A room
    // that is gone or has no record also counts as not finished.
    bool all = rooms && !rooms->rooms().empty();
    if (rooms)
        for (const auto& handle : rooms->rooms()) {
            Room* room = handle.get();
            RoomSO* record = room ? room->roomSO() : nullptr;
            if (!record || !record->IsMax()) {
                all = false;
                break;
            }
        }
    RenovatePanel* panel = RenovatePanel::Ins();
    SetNotificationActive(all && !(panel && panel->IsComingSoon()));
}

void RenovateOpenButton::SetNotificationActive(bool active) {
    // Repeated upgrades with the same result stop here; otherwise each would start another endless
    // shake on the same transform.
    if (active == _isNotificationActive) return;
    _isNotificationActive = active;
    if (engine::GameObject* dot = notificationDot.get()) dot->setActive(active);
    engine::Tweens* tweens = engine::Tweens::current();
    engine::Transform& t = transform();
    if (active) {
        if (!tweens) return;
        tweens->sequence()
            .append(tweens->shakeRotation(t, kShakeSeconds, engine::Vec3(0, 0, kShakeDegrees), kShakeVibrato, 90,
                                          true, engine::ShakeRandomness::Harmonic))
            .appendInterval(kPauseSeconds)
            .setLoops(-1)
            .setId(t);
    } else {
        if (tweens) tweens->kill(t);
        // The shake can be stopped mid-swing, so the rotation is put back to identity.
        t.setLocalRotation(engine::Quat(1, 0, 0, 0));
    }
}

void RenovateOpenButton::onDestroy() {
    // Room records outlive the level; the rooms manager goes with it.
    if (_subscribedUnlock)
        if (RoomSO* room = RoomSO_Finder::GetRoomSO(roomCondition))
            room->onUnlock.remove(this, &RenovateOpenButton::UnlockButton);
    if (_subscribedUpgrade)
        if (RoomsManager* rooms = RoomsManager::Ins())
            rooms->onRoomUpgrade.remove(this, &RenovateOpenButton::RefreshNotification);
}

}  // namespace game
