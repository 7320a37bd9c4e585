#pragma once
// Local notifications: the permission to post them, channels, scheduling with a fire time on
// the wall clock, cancelling all of the app's notifications, and the intent data of the
// notification that opened the app.
//
// NullNotifications: no permission, nothing kept. MemoryNotifications: keeps everything in
// memory and answers the permission request as a test says. FileNotifications
// (file_notifications.h): the desktop's, kept in a file of the data folder.

#include "engine/platform/wall_clock.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // the system's scale: 3 is its default
};

struct LocalNotification {
    std::string channelId;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    WallClock::TimePoint fireTime;
    std::string intentData;  // handed back as the launch intent when the player opens the app from it
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    virtual bool permissionGranted() const = 0;
    // Asks the player; `answered` gets the outcome in a later update(), on the main thread.
    void requestPermission(std::function<void(bool granted)> answered);

    virtual void registerChannel(const NotificationChannel& channel) = 0;
    virtual void schedule(const LocalNotification& notification) = 0;
    // Cancels every scheduled notification of the app and takes shown ones away.
    virtual void cancelAll() = 0;
    virtual std::vector<LocalNotification> scheduled() const = 0;
    virtual std::vector<NotificationChannel> channels() const = 0;

    // The intent data of the notification that launched the app; none for a normal start.
    const std::optional<std::string>& launchIntent() const { return _launchIntent; }
    void setLaunchIntent(std::optional<std::string> intent) { _launchIntent = std::move(intent); }

    // Once a frame on the main thread: answers permission requests, shows what fell due.
    virtual void update();

protected:
    // The system's answer to a permission request (asked once per request).
    virtual bool askPermission() = 0;

private:
    std::optional<std::string> _launchIntent;
    std::vector<std::function<void(bool)>> _askers;
};

class NullNotifications final : public LocalNotifications {
public:
    bool permissionGranted() const override { return false; }
    void registerChannel(const NotificationChannel&) override {}
    void schedule(const LocalNotification&) override {}
    void cancelAll() override {}
    std::vector<LocalNotification> scheduled() const override { return {}; }
    std::vector<NotificationChannel> channels() const override { return {}; }

protected:
    bool askPermission() override { return false; }
};

class MemoryNotifications final : public LocalNotifications {
public:
    // What the player answers when asked for the permission.
    bool grantOnRequest = true;
    int permissionRequests = 0;
    int cancelAllCalls = 0;

    bool permissionGranted() const override { return _granted; }
    void registerChannel(const NotificationChannel& channel) override;
    void schedule(const LocalNotification& notification) override { _scheduled.push_back(notification); }
    void cancelAll() override;
    std::vector<LocalNotification> scheduled() const override { return _scheduled; }
    std::vector<NotificationChannel> channels() const override { return _channels; }

protected:
    bool askPermission() override;

private:
    bool _granted = false;
    std::vector<LocalNotification> _scheduled;
    std::vector<NotificationChannel> _channels;
};

}  // namespace engine
