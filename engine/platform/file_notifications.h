#pragma once
// Local notifications on the desktop. The permission, the channels and the schedule live in
// "notifications.json" in the data folder, written on every change, so a test (or a curious
// player) can read what the game scheduled. While the game runs, update() shows each one that
// falls due through the desktop's notification command (notify-send) when there is one, else
// as a log line; at start, those whose time passed while the game was closed are reported
// (missedWhileClosed() and a log line each) and leave the schedule.

#include "engine/platform/local_notifications.h"

#include <filesystem>
#include <sys/types.h>

namespace engine {

class FileNotifications final : public LocalNotifications {
public:
    struct Options {
        bool grantOnRequest = true;           // the desktop needs no permission; tests may refuse it
        std::filesystem::path showCommand;    // a notify-send style program; empty: log only
    };
    FileNotifications(std::filesystem::path folder, Options options);
    ~FileNotifications() override;

    // notify-send when it is on the PATH and a desktop session bus is there, else empty.
    static std::filesystem::path findShowCommand();

    bool permissionGranted() const override { return _granted; }
    void registerChannel(const NotificationChannel& channel) override;
    void schedule(const LocalNotification& notification) override;
    void cancelAll() override;
    std::vector<LocalNotification> scheduled() const override { return _scheduled; }
    std::vector<NotificationChannel> channels() const override { return _channels; }
    void update() override;

    const std::vector<LocalNotification>& missedWhileClosed() const { return _missed; }
    const std::vector<LocalNotification>& shown() const { return _shown; }
    const std::filesystem::path& file() const { return _file; }

protected:
    bool askPermission() override;

private:
    void load();
    void save() const;
    void show(const LocalNotification& notification);
    void reapShowCommands();

    std::filesystem::path _file;
    Options _options;
    bool _granted = false;
    std::vector<NotificationChannel> _channels;
    std::vector<LocalNotification> _scheduled;
    std::vector<LocalNotification> _missed;
    std::vector<LocalNotification> _shown;
    std::vector<pid_t> _running;
    bool _showFailed = false;  // warned once
};

}  // namespace engine
