#pragma once
// The desktop's platform: facts read from the running system, haptics as log lines or a
// gamepad rumble, notifications kept in the data folder and shown through notify-send.

#include "engine/platform/platform.h"
#include "engine/platform_desktop/desktop_haptics.h"

#include <filesystem>
#include <memory>

namespace engine {

struct DesktopPlatformOptions {
    std::filesystem::path dataFolder;
    GamepadRumble rumble;  // a window run's gamepad, when one is plugged in; else haptics only log
    bool grantNotifications = true;
    bool showNotifications = true;  // through notify-send when it is installed
};

std::unique_ptr<Platform> makeDesktopPlatform(const DesktopPlatformOptions& options);

}  // namespace engine
