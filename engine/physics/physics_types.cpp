/*
 * Registers both colliders and TapTarget by name with the component registry. Each collider lists
 * the inherited isTrigger and center beside its own size or radius; TapTarget is registered
 * without fields.
 */
#include "engine/physics/physics_types.h"

#include "engine/component_registry/component_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/tap_target.h"

namespace engine {

void registerPhysicsTypes() {
    registerComponent<BoxCollider>("BoxCollider")
        .field("isTrigger", &Collider::isTrigger)
        .field("center", &Collider::center)
        .field("size", &BoxCollider::size);
    registerComponent<SphereCollider>("SphereCollider")
        .field("isTrigger", &Collider::isTrigger)
        .field("center", &Collider::center)
        .field("radius", &SphereCollider::radius);
    registerComponent<TapTarget>("TapTarget");
}

}  // namespace engine
