#pragma once
// What a component receives with onCollisionEnter/Stay/Exit: the other collider, and where
// and how the two touch (approximate for two boxes: the point lies between the boxes'
// closest points, the normal is the axis of least overlap). An exit carries the last contact.

#include "engine/math/math.h"

namespace engine {

class Collider;
class GameObject;

struct Collision {
    Collider& collider;      // the other one; its tag: collider.gameObject().tag()
    Collider& thisCollider;  // the receiving object's own collider of the pair
    Vec3 point;
    Vec3 normal;  // unit, from the other collider toward this one

    GameObject& gameObject() const;
};

}  // namespace engine
