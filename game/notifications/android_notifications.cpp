/*
 * Passes permission, channel and scheduling requests on to the current platform's notification
 * service. The channel data ties the last two together: the id that is registered is also put on
 * each scheduled notification, so register the channel before sending and keep its id unchanged in
 * between.
 */
#include "game/notifications/android_notifications.h"

#include "engine/log/log.h"
#include "engine/platform/platform.h"

#include <chrono>

namespace game {

void AndroidNotifications::RequestAuthorization() {
    engine::LocalNotifications& service = engine::Platform::current().notifications();
    // With the permission already granted there is no request, so this can run at every start.
    if (service.permissionGranted()) return;
    service.requestPermission([](bool granted) {
        // Refused or not, the list is scheduled all the same; showing it is the system's matter.
        engine::log::info(std::string(kPermission) + (granted ? " granted" : " refused"));
    });
}

void AndroidNotifications::RegisterNotificationChannel() {
    engine::Platform::current().notifications().registerChannel(
        {.id = _channelData.id, .name = _channelData.name, .description = _channelData.description,
         .importance = _channelData.importance});
}

void AndroidNotifications::SendNotification(const std::string& intentData, const std::string& title,
                                            const std::string& text, double fireTimeInMin) {
    // The ratio of 60 makes the double a count of minutes, so 1.5 becomes 90 seconds. The cast is
    // needed because a floating-point span does not convert by itself to the clock's whole ticks.
    auto delay = std::chrono::duration_cast<engine::WallClock::TimePoint::duration>(
        std::chrono::duration<double, std::ratio<60>>(fireTimeInMin));
    engine::Platform::current().notifications().schedule({.channelId = _channelData.id,
                                                          .title = title,
                                                          .text = text,
                                                          .smallIcon = "icon_0",
                                                          .largeIcon = "icon_1",
                                                          .fireTime = engine::WallClock::now() + delay,
                                                          .intentData = intentData});
}

}  // namespace game
