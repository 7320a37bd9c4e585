/*
 * Detaches a pooled object and kills its transform's tweens, so neither carries over into the
 * object's next use.
 */
#include "game/pools/pool_obj.h"

#include "engine/object/game_object.h"
#include "engine/tween/tweens.h"

namespace game {

void killTransformTweens(engine::Transform& transform) {
    if (engine::Tweens* tweens = engine::Tweens::current()) tweens->kill(transform);
}

void PoolObj::ResetObj() {
    gameObject().setParent(nullptr);
    killTransformTweens(transform());
}

}  // namespace game
