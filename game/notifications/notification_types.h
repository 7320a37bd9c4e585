#pragma once

namespace game {

// Registers the return notifications' components and structs for scene files.
void registerNotificationTypes();

}  // namespace game
