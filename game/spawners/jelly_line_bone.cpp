/*
 * Records a bone's local pose and later restores it, tweened or at once. Init must run first, or
 * ResetBone sends the bone to its parent's origin, unrotated.
 */
#include "game/spawners/jelly_line.h"

#include "engine/tween/tweens.h"

namespace game {

void JellyLineBone::Init() {
    _startPos = transform().localPosition();
    _startRot = transform().localRotation();
}

void JellyLineBone::ResetBone(bool withAnim) {
    engine::Transform& t = transform();
    engine::Tweens* tweens = engine::Tweens::current();
    // A tween still running would go on overwriting the pose set below.
    if (tweens) tweens->kill(t);
    if (withAnim && tweens) {
        tweens->scale(t, 1.f, kResetDuration);
        tweens->localMove(t, _startPos, kResetDuration);
        tweens->localRotate(t, _startRot, kResetDuration);
        return;
    }
    t.setLocal(_startPos, _startRot, engine::Vec3(1));
}

}  // namespace game
