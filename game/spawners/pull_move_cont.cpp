/*
 * Works out a mover's speed and pull rate from the object being pulled, asking it afresh on each
 * call so neither value goes stale.
 */
#include "game/spawners/pull_move_cont.h"

#include "game/spawners/base_pull_object.h"

namespace game {

float BasePullMoveCont::CalculateTotalSpeed() const {
    const BasePullObject* object = GetPullObject();
    return object ? GetPullSpeed() * object->GetCurSpeedFactor(object->GetCurPullRate()) : 0.f;
}

float BasePullMoveCont::GetCurRate() const {
    const BasePullObject* object = GetPullObject();
    return object ? object->GetCurPullRate() : 0.f;
}

}  // namespace game
