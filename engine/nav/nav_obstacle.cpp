/*
 * Turns an obstacle's local shape and its object's transform into the world volume a surface
 * carves, or the circle its crowd member fills. Each call computes the values afresh. Enabling
 * joins a surface or waits for one; disabling leaves it.
 */
#include "engine/nav/nav_obstacle.h"

#include "engine/assets/field_list.h"
#include "engine/assets/enum_names.h"
#include "engine/nav/nav_surface.h"
#include "engine/object/game_object.h"

#include <algorithm>

namespace engine {

NavObstacle::NavObstacle(const NavObstacle& other)
    : Component(other),
      shape(other.shape),
      center(other.center),
      size(other.size),
      carve(other.carve),
      moveThreshold(other.moveThreshold) {}

NavCarve NavObstacle::carveVolume() const {
    if (shape == Shape::Box) return NavCarve::box(transform().localToWorld(), center, size);
    Vec3 scale = glm::abs(transform().lossyScale());
    float height = std::abs(size.y) * scale.y;
    return NavCarve::cylinder(worldBase(), worldRadius(), height);
}

Vec3 NavObstacle::worldBase() const {
    Vec3 middle = transform().transformPoint(center);
    float height = std::abs(size.y) * std::abs(transform().lossyScale().y);
    // Half the height comes off along world y, not the object's own axis, so a tilted cylinder
    // still stands upright.
    return middle - Vec3(0, height * 0.5f, 0);
}

float NavObstacle::worldRadius() const {
    Vec3 scale = glm::abs(transform().lossyScale());
    if (shape == Shape::Cylinder)
        return 0.5f * std::max(std::abs(size.x) * scale.x, std::abs(size.z) * scale.z);
    // Half the diagonal, so the circle reaches an upright box's corners: 3 by 4 at scale 1 gives
    // 2.5.
    return 0.5f * glm::length(Vec2(size.x * scale.x, size.z * scale.z));
}

void NavObstacle::onEnable() {
    NavSurface::attach(*this);
}

void NavObstacle::onDisable() {
    // Null when the obstacle was still waiting or its surface was disabled first.
    if (NavSurface* surface = _surface.get()) surface->removeObstacle(*this);
    _surface.reset();
}

NavSurface* NavObstacle::surface() const { return _surface.get(); }

void NavObstacle::bindFields(engine::FieldBinder<NavObstacle>& fields) {
    fields.field("shape", &NavObstacle::shape)
        .field("center", &NavObstacle::center)
        .field("size", &NavObstacle::size)
        .field("carve", &NavObstacle::carve);
}

}  // namespace engine
