#pragma once
// The platform's settings: each device fact as "device.<name>" (e.g. device.device_model),
// and how desktop notifications behave.

#include "services/settings/service_settings.h"

namespace platform_settings {

extern const services::DeclaredSetting kNotificationPermission;  // "grant" or "deny" when asked
extern const services::DeclaredSetting kShowNotifications;       // through notify-send in window runs

services::DeclaredSettings declaredSettings();

}  // namespace platform_settings
