#pragma once

namespace engine {

// Registers the rig's components for scene and template files.
void registerCameraRigTypes();

}  // namespace engine
