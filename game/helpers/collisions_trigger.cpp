/*
 * Filters the contact callbacks of one object down to the kind and tag it was set up for and fires
 * an event without arguments. The trigger and collision callbacks all go through relay, which does
 * the test.
 */
#include "game/helpers/collisions_trigger.h"

#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"

namespace game {

// _type is read once here, so changing it later leaves the collider's mode as it was.
void CollisionsTrigger::onCreate() {
    if (auto* collider = getComponent<engine::Collider>())
        collider->isTrigger = _type == CollisionType::TriggerEnter || _type == CollisionType::TriggerStay ||
                              _type == CollisionType::TriggerExit;
}

void CollisionsTrigger::onCollisionEnter(const engine::Collision& c) {
    relay(CollisionType::CollisionEnter, c.collider);
}
void CollisionsTrigger::onCollisionStay(const engine::Collision& c) {
    relay(CollisionType::CollisionStay, c.collider);
}
void CollisionsTrigger::onCollisionExit(const engine::Collision& c) {
    relay(CollisionType::CollisionExit, c.collider);
}

void CollisionsTrigger::relay(CollisionType kind, engine::Collider& other) {
    if (kind == _type && other.gameObject().tag() == _tag) triggerEvents.invoke();
}

}  // namespace game
