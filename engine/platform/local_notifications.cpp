/*
 * Queues permission requests until update() answers them through askPermission(), and implements
 * the in-memory notifications on top of that.
 */
#include "engine/platform/local_notifications.h"

#include <algorithm>

namespace engine {

void LocalNotifications::requestPermission(std::function<void(bool)> answered) {
    _askers.push_back(std::move(answered));
}

void LocalNotifications::update() {
    std::vector<std::function<void(bool)>> askers;
    // Emptied before the calls, so a request made inside a callback waits for the next update()
    // and leaves this loop's vector alone.
    askers.swap(_askers);
    for (auto& answered : askers) {
        bool granted = askPermission();
        if (answered) answered(granted);
    }
}

void MemoryNotifications::registerChannel(const NotificationChannel& channel) {
    // Registering an id again replaces the old channel and moves it to the end.
    std::erase_if(_channels, [&](const NotificationChannel& c) { return c.id == channel.id; });
    _channels.push_back(channel);
}

void MemoryNotifications::cancelAll() {
    ++cancelAllCalls;
    _scheduled.clear();
}

bool MemoryNotifications::askPermission() {
    ++permissionRequests;
    // Once granted, it stays granted even if grantOnRequest is cleared later.
    _granted = _granted || grantOnRequest;
    return _granted;
}

}  // namespace engine
