/*
 * Turns pointer presses and releases into taps on colliders. A press remembers the collider under
 * the pointer, and a release casts again and needs the same one. notify() then climbs the parents
 * until it finds enabled targets.
 */
#include "engine/physics/tap_detector.h"

#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/tap_target.h"

#include <vector>

namespace engine {

namespace {
void notify(Collider& collider) {
    std::vector<TapTarget*> targets;
    for (GameObject* o = &collider.gameObject(); o; o = o->parent()) {
        o->getComponents(targets);
        // Disabled targets are dropped here, so an object with no others lets the tap pass on to
        // its parent.
        std::erase_if(targets, [](TapTarget* t) { return !t->isActiveAndEnabled(); });
        if (targets.empty()) continue;
        std::vector<Handle<TapTarget>> handles(targets.begin(), targets.end());
        // A handler may destroy the others.
        for (auto& h : handles)
            if (TapTarget* t = h.get(); t && t->isActiveAndEnabled()) t->onTapped.invoke();
        return;
    }
}
}  // namespace

void TapDetector::process(const Input& input, const PhysicsWorld& physics) {
    Vec2 at = input.pointerPosition();
    if (input.pointerDown()) {
        _pressed.reset();
        _moved = false;
        _pressAt = at;
        if (!(pointerOverUi && pointerOverUi()))
            if (auto hit = physics.raycastFromScreen(at)) _pressed = hit->collider;
    }
    // Once set, this stays until the next press, so dragging away and back is no tap.
    if (_pressed && glm::length(at - _pressAt) > maxMovePixels) _moved = true;
    if (input.pointerUp()) {
        Collider* pressed = _pressed.get();
        // The press is forgotten before any handler runs, whether or not it becomes a tap.
        _pressed.reset();
        if (!pressed || _moved) return;
        auto hit = physics.raycastFromScreen(at);
        if (hit && hit->collider == pressed) notify(*pressed);
    }
}

}  // namespace engine
