/*
 * Assembles the desktop platform from the options: device facts and notifications share the data
 * folder, and the haptics get a copy of the rumble function.
 */
#include "engine/platform_desktop/desktop_platform.h"

#include "engine/platform/file_notifications.h"

namespace engine {

std::unique_ptr<Platform> makeDesktopPlatform(const DesktopPlatformOptions& options) {
    // The show command is looked up only when showing is wanted; otherwise its path stays empty.
    FileNotifications::Options notifications{
        .grantOnRequest = options.grantNotifications,
        .showCommand = options.showNotifications ? FileNotifications::findShowCommand() : std::filesystem::path()};
    return std::make_unique<Platform>(readDesktopDeviceFacts(options.dataFolder),
                                      std::make_unique<DesktopHaptics>(options.rumble),
                                      std::make_unique<FileNotifications>(options.dataFolder, notifications));
}

}  // namespace engine
