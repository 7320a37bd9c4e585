/*
 * Declares the platform settings, two fixed ones for notifications and one text setting per device
 * fact name the engine reports, so a new fact gets its setting without a change here.
 */
#include "platform_settings.h"

#include "engine/platform/device_facts.h"

namespace platform_settings {

const services::DeclaredSetting kNotificationPermission{
    .key = "notifications.permission", .kind = services::SettingKind::Choice, .defaultValue = "grant",
    .choices = {"grant", "deny"}, .help = "The player's answer when asked to allow notifications"};
const services::DeclaredSetting kShowNotifications{
    .key = "notifications.show", .kind = services::SettingKind::Flag, .defaultValue = "true",
    .help = "Show due notifications on the desktop (window runs)"};

services::DeclaredSettings declaredSettings() {
    services::DeclaredSettings list = {kNotificationPermission, kShowNotifications};
    for (std::string_view name : engine::deviceFactNames()) {
        std::string fact(name);
        // The check holds its own copy of the fact's name, because it is called after this loop
        // has moved on.
        list.push_back({.key = "device." + fact, .kind = services::SettingKind::Text,
                        .help = "Overrides the device fact " + fact,
                        .check = [fact](std::string_view value) {
                            // The override is tried on a throwaway object, so testing a value
                            // leaves the real device facts as they were.
                            engine::DeviceFacts scratch;
                            return engine::overrideDeviceFact(scratch, fact, value);
                        }});
    }
    return list;
}

}  // namespace platform_settings
