/*
 * Holds the device's services and a plain pointer to the current platform, which install() sets
 * and current() reads.
 */
#include "engine/platform/platform.h"

namespace engine {

namespace {
Platform* gCurrentPlatform = nullptr;
}

Platform::Platform(DeviceFacts device, std::unique_ptr<Haptics> haptics,
                   std::unique_ptr<LocalNotifications> notifications)
    : _device(std::move(device)), _haptics(std::move(haptics)), _notifications(std::move(notifications)) {
    // Null arguments become the do-nothing versions, so the accessors and update() can dereference
    // without a check.
    if (!_haptics) _haptics = std::make_unique<NullHaptics>();
    if (!_notifications) _notifications = std::make_unique<NullNotifications>();
}

Platform::~Platform() {
    // Only the installed platform clears the pointer; destroying another one leaves the current
    // one in place.
    if (gCurrentPlatform == this) gCurrentPlatform = nullptr;
}

Platform& Platform::current() {
    static Platform fallback({}, nullptr, nullptr);
    return gCurrentPlatform ? *gCurrentPlatform : fallback;
}

void Platform::install(Platform* platform) { gCurrentPlatform = platform; }

void Platform::update() { _notifications->update(); }

}  // namespace engine
