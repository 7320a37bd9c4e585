#pragma once
// Creating and removing objects that may be pooled. A template whose name has a pool record
// is taken from and given back to its pool; any other template is cloned and destroyed
// plainly. Callable from any component; the caller plays no part.
//
//   engine::GameObject& product = PoolInstantiate(*_product_PRF.get(), pos, rot, &stack);
//   PoolDestroy(product);

#include "engine/math/math.h"

namespace engine {
class GameObject;
}

namespace game {

// Under `parent` (null: the scene root). A pooled object keeps its world position while it is
// re-parented and then takes the template's local position, rotation and scale.
engine::GameObject& PoolInstantiate(const engine::GameObject& prf, engine::GameObject* parent);
engine::GameObject& PoolInstantiate(const engine::GameObject& prf);
// As above, then placed at a world position and rotation.
engine::GameObject& PoolInstantiate(const engine::GameObject& prf, engine::Vec3 pos, engine::Quat rot);
engine::GameObject& PoolInstantiate(const engine::GameObject& prf, engine::Vec3 pos, engine::Quat rot,
                                    engine::GameObject* parent);

// Detaches `obj` and stops its transform's tweens, gives the pooled objects it carries back to
// their own pools, then gives `obj` back to its pool, or destroys it when it is not pooled.
// Removing an object that is already back in its pool does nothing.
void PoolDestroy(engine::GameObject& obj);

}  // namespace game
