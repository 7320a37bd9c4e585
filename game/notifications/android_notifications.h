#pragma once
// The game's side of the platform's local-notification service: the permission request, the
// channel the notifications are posted on, and scheduling one with its icons, fire time and
// intent data. IOSNotifications stands beside it on the controller's object and does nothing.

#include "engine/object/component.h"

#include <string>

namespace game {

struct NotificationChannelData {
    std::string id = "default_channel";
    std::string name = "Default Channel";
    int importance = 3;  // the service's Default
    std::string description = "Full Lives";
};

class AndroidNotifications : public engine::Component {
public:
    static constexpr const char* kPermission = "android.permission.POST_NOTIFICATIONS";

    NotificationChannelData _channelData;

    // Asks for the permission when it is not granted yet.
    void RequestAuthorization();
    void RegisterNotificationChannel();
    // Fires `fireTimeInMin` minutes from the wall clock's now on the channel.
    void SendNotification(const std::string& intentData, const std::string& title, const std::string& text,
                          double fireTimeInMin);
};

class IOSNotifications : public engine::Component {};

}  // namespace game
