#pragma once
// What the device's system gives the app, in one place: its facts, haptics and local
// notifications. Focus changes are the Application's (engine/app): the window feeds them and
// tests call Application::setFocused.
//
// One platform is current; without one installed a null platform is (no facts, no haptics,
// no notifications). makeDesktopPlatform (desktop_platform.h) builds the desktop's; tests and
// headless runs build one from the stand-ins (RecordingHaptics, MemoryNotifications).

#include "engine/platform/device_facts.h"
#include "engine/platform/haptics.h"
#include "engine/platform/local_notifications.h"

#include <memory>

namespace engine {

class Platform {
public:
    Platform(DeviceFacts device, std::unique_ptr<Haptics> haptics, std::unique_ptr<LocalNotifications> notifications);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    static Platform& current();
    // Null restores the built-in null platform. The installer keeps ownership.
    static void install(Platform* platform);

    DeviceFacts& device() { return _device; }
    Haptics& haptics() { return *_haptics; }
    LocalNotifications& notifications() { return *_notifications; }

    // Once a frame on the main thread.
    void update();

private:
    DeviceFacts _device;
    std::unique_ptr<Haptics> _haptics;
    std::unique_ptr<LocalNotifications> _notifications;
};

}  // namespace engine
