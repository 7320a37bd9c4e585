#pragma once
// How the common transform tweens place their target at eased progress t. Inline: the
// runner's update calls them directly for started tweens (TweenOps::inlineApply names which),
// and their TweenOps::apply wraps the same code for every other path, so both give the same
// numbers.

#include "engine/tween/tween_packing.h"
#include "engine/tween/tween_slot.h"

#include <cmath>

namespace engine::detail {

inline void placeAt(const TweenHot& h, Transform& t, Vec3 p) {
    if (h.flags & kLocal)
        t.setLocalPosition(p);
    else
        t.setPosition(p);
}

inline void turnTo(const TweenHot& h, Transform& t, Quat q) {
    if (h.flags & kLocal)
        t.setLocalRotation(q);
    else
        t.setRotation(q);
}

// a = start, b = end.
inline void applyMoveTo(const TweenHot& h, Transform& t, float e) {
    placeAt(h, t, glm::mix(xyz(h.ends.a), xyz(h.ends.b), e));
}

// Each of the b.w hops is a parabola a.w high at its middle, over the straight line.
inline void applyJumpTo(const TweenHot& h, Transform& t, float e) {
    Vec3 p = glm::mix(xyz(h.ends.a), xyz(h.ends.b), e);
    float hops = e * h.ends.b.w;
    float f = e >= 1 ? 0.f : hops - std::floor(hops);
    p.y += 4 * h.ends.a.w * f * (1 - f);
    placeAt(h, t, p);
}

inline void applyScaleTo(const TweenHot& h, Transform& t, float e) {
    t.setLocalScale(glm::mix(xyz(h.ends.a), xyz(h.ends.b), e));
}

// a = start, b = end rotation.
[[gnu::flatten]] inline void applySlerpTo(const TweenHot& h, Transform& t, float e) {
    turnTo(h, t, glm::slerp(toQuat(h.ends.a), toQuat(h.ends.b), e));
}

// a = start angles, b = change of angles; an axis whose angle is zero costs no sine. Flattened:
// a rotation handed back from a call goes through the stack in halves and is read back whole,
// which stalls far longer than the arithmetic takes.
[[gnu::flatten]] inline void applyEulerTo(const TweenHot& h, Transform& t, float e) {
    turnTo(h, t, eulerToQuat(xyz(h.ends.a) + xyz(h.ends.b) * e));
}

}  // namespace engine::detail
