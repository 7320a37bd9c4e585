#pragma once
// The button that opens the renovation panel: visible and pressable once `roomCondition` is
// unlocked; its dot (and an endless rotation shake with a pause) shows while every room of
// the level is at its maximum, unless the next level is still to come.

#include "engine/assets/record_ref.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/ui/canvas_group.h"
#include "game/rooms/room_so.h"

namespace game {

class RenovateOpenButton : public engine::Component {
public:
    static constexpr float kShakeSeconds = 2;
    static constexpr float kShakeDegrees = 8;
    static constexpr int kShakeVibrato = 15;
    static constexpr float kPauseSeconds = 1;

    engine::RecordRef<RoomSO> roomCondition;
    engine::Handle<engine::GameObject> notificationDot;

    // What the button's click does: opens the renovation panel of the scene.
    void OpenPanel();
    void UnlockButton();
    void RefreshNotification();
    void SetNotificationActive(bool active);
    bool isNotificationActive() const { return _isNotificationActive; }

    void onCreate() override;
    void onFirstFrame() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void setUsable(bool usable);

    engine::Handle<engine::CanvasGroup> _canvasGroup;
    bool _isNotificationActive = false;
    int _framesToSubscribe = -1;  // counts down to the frame after the first
    bool _subscribedUnlock = false;
    bool _subscribedUpgrade = false;
};

}  // namespace game
