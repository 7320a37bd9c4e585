#pragma once

namespace game {

// Registers the room interface's components for scene and template files.
void registerRoomUiTypes();

}  // namespace game
