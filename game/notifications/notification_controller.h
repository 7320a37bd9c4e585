#pragma once
// Invites the player back: every loss of focus cancels what was scheduled and schedules the
// authored list afresh, every gain of focus cancels it. Opening the game from a notification
// sends "Notification_<version>:<intent key>:Open". Lives in the start scene and survives
// scene loads.

#include "engine/event/event.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "game/notifications/android_notifications.h"
#include "game/notifications/notification_data.h"

#include <string>
#include <vector>

namespace game {

class NotificationController : public engine::Component {
public:
    std::vector<NotificationData> _notifications;
    engine::Handle<AndroidNotifications> _androidNotifications;

    // The emoji's character as UTF-8; "NoEmoji" for None and any value without a character.
    static std::string FromUtf32(NotificationEmoji emoji);
    // The start emoji, a space, the text, a space, the end emoji.
    static std::string Decorate(const std::vector<NotificationEmoji>& start, const std::string& text,
                                const std::vector<NotificationEmoji>& end);
    // The open event's name for a notification's intent data.
    static std::string OpenEventName(const std::string& intentData);

    // For development: logs the watermelon and every notification's fire time.
    void Calculate();

    void onCreate() override;
    void onFirstFrame() override;
    void onDestroy() override;
    // Cancels the schedule; on a loss of focus schedules the list afresh.
    void OnApplicationFocus(bool focused);

private:
    engine::ScopedConnection _focusConnection;
};

}  // namespace game
