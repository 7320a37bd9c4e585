/*
 * Connects colliders to their world's physics as they are enabled and disabled, and derives
 * world-space shapes from the transform. Without a world or a PhysicsWorld both hooks do nothing.
 */
#include "engine/physics/collider.h"

#include "engine/object/game_object.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"

#include <algorithm>

namespace engine {

GameObject& Collision::gameObject() const {
    return collider.gameObject();
}

void Collider::onEnable() {
    if (World* w = gameObject().world())
        if (PhysicsWorld* p = PhysicsWorld::of(*w)) p->add(*this);
}

void Collider::onDisable() {
    if (World* w = gameObject().world())
        if (PhysicsWorld* p = PhysicsWorld::of(*w)) p->remove(*this);
}

WorldShape BoxCollider::worldShape() const {
    WorldShape s;
    s.kind = WorldShape::Kind::Box;
    s.center = transform().transformPoint(center);
    s.rotation = transform().rotation();
    // Taking the absolute value keeps half extents non-negative under mirroring: size 2 with scale
    // -3 gives 3.
    s.half = glm::abs(size * transform().lossyScale()) * 0.5f;
    return s;
}

WorldShape SphereCollider::worldShape() const {
    WorldShape s;
    s.kind = WorldShape::Kind::Sphere;
    s.center = transform().transformPoint(center);
    Vec3 scale = glm::abs(transform().lossyScale());
    // Scale (1, -4, 2) turns radius 0.5 into 2.
    s.radius = std::abs(radius) * std::max({scale.x, scale.y, scale.z});
    return s;
}

}  // namespace engine
