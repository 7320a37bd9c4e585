#pragma once
// Placing UI over points of the 3D world with the main camera.

#include "engine/math/math.h"

#include <optional>

namespace engine {

class Camera;
class RectTransform;

// A world point in screen pixels; empty when it lies behind the camera (the caller hides what it
// places there) or there is no camera.
std::optional<Vec2> worldToScreen(Vec3 world, const Camera* camera);
std::optional<Vec2> worldToScreen(Vec3 world);
// A world point in the local space of a UI rectangle (origin at its pivot), ready for the
// anchored position of a child anchored at that pivot; empty like worldToScreen.
std::optional<Vec2> worldToLocal(Vec3 world, const RectTransform& parent);

}  // namespace engine
