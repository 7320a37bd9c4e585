#pragma once
// The desktop's platform: facts read from the running system, haptics as log lines or a
// gamepad rumble, notifications kept in the data folder and shown through notify-send.

#include "engine/platform/platform.h"

#include <filesystem>
#include <memory>

namespace engine {

struct DesktopPlatformOptions {
    std::filesystem::path dataFolder;
    bool window = false;  // a window run looks for a gamepad; headless runs only log haptics
    bool grantNotifications = true;
    bool showNotifications = true;  // through notify-send when it is installed
};

std::unique_ptr<Platform> makeDesktopPlatform(const DesktopPlatformOptions& options);

}  // namespace engine
