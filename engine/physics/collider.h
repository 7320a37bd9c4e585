#pragma once
// The base of box and sphere colliders. A collider takes part in its world's physics while
// it is enabled on an active object; its world-space shape follows the object's transform
// (position, rotation, scale) at every physics step.
//
// Triggers report overlaps (onTriggerEnter/Stay/Exit with the other collider) to every
// component of both objects; two solid colliders report onCollisionEnter/Stay/Exit with a
// Collision. Components get these calls even while disabled, so they can switch themselves
// on in response. Colliders on the same object never pair.
//
// Leaving: a collider that is disabled, deactivated or destroyed while overlapping ends its
// pairs at once, from its onDisable: both sides get the exit while both still exist.

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/physics/shapes.h"

namespace engine {

class PhysicsWorld;

class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center{0, 0, 0};  // local

    Collider() = default;
    Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger), center(other.center) {}

    virtual WorldShape worldShape() const = 0;
    Aabb bounds() const { return worldShape().bounds(); }
    Vec3 closestPoint(Vec3 world) const { return worldShape().closestPoint(world); }

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    bool _registered = false;
};

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};  // local
    WorldShape worldShape() const override;
};

// A sphere scaled by the largest of its object's scale factors.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;  // local
    WorldShape worldShape() const override;
};

}  // namespace engine
