/*
 * Projects world points to screen pixels and on into a rectangle's local space, handing an empty
 * result through each step.
 */
#include "engine/ui/projection.h"

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace engine {

std::optional<Vec2> worldToScreen(Vec3 world, const Camera* camera) {
    if (!camera) return std::nullopt;
    Vec3 screen = camera->worldToScreenPoint(world);
    // The depth is tested before it is dropped, as x and y mean nothing for a point behind the
    // camera.
    if (screen.z <= kMinDepth) return std::nullopt;
    return Vec2(screen);
}

std::optional<Vec2> worldToScreen(Vec3 world) {
    return worldToScreen(world, Camera::main());
}

std::optional<Vec2> worldToLocal(Vec3 world, const RectTransform& parent) {
    auto screen = worldToScreen(world);
    if (!screen) return std::nullopt;
    return parent.screenToLocal(*screen);
}

}  // namespace engine
