#pragma once
// The base of pooled objects (products, customers, skins, sound emitters). ResetObj runs when
// the object goes back to its pool; subclasses extend it to clear their own state and should
// call the base version.

#include "engine/object/component.h"

namespace game {

class PoolObj : public engine::Component {
public:
    // Detaches the object from its parent and stops the tweens of its transform.
    virtual void ResetObj();
};

// Stops every tween of the transform, when a tween runner exists.
void killTransformTweens(engine::Transform& transform);

}  // namespace game
