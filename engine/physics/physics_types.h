#pragma once

namespace engine {

// Registers the colliders for scene and template files.
void registerPhysicsTypes();

}  // namespace engine
