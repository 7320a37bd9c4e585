#pragma once

namespace game {

// Registers the camera module's components for scene and template files.
void registerCameraTypes();

}  // namespace game
