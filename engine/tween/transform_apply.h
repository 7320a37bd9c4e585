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

// glm::slerp from a to b, to the bit, with what depends on the ends only worked out once at the
// start: b is turned to a's side of the sphere (glm negates it when their dot is negative),
// p0 is the angle between them and p1 its sine, 0 when they are close enough to lerp.
inline void prepareSlerp(TweenHot& h, TweenCold& c) {
    Quat x = toQuat(h.ends.a), z = toQuat(h.ends.b);
    float cosTheta = glm::dot(x, z);
    if (cosTheta < 0.f) {
        z = -z;
        cosTheta = -cosTheta;
    }
    h.ends.b = toVec4(z);
    c.p0 = c.p1 = 0;
    if (cosTheta > 1.f - glm::epsilon<float>()) return;
    c.p0 = std::acos(cosTheta);
    c.p1 = std::sin(c.p0);
}

[[gnu::flatten]] inline void applySlerpTo(const TweenHot& h, const TweenCold& c, Transform& t, float e) {
    const Quat x = toQuat(h.ends.a), z = toQuat(h.ends.b);
    if (c.p1 == 0.f) {
        turnTo(h, t, Quat(glm::mix(x.w, z.w, e), glm::mix(x.x, z.x, e), glm::mix(x.y, z.y, e), glm::mix(x.z, z.z, e)));
        return;
    }
    const float angle = c.p0;
    turnTo(h, t, (std::sin((1.f - e) * angle) * x + std::sin(e * angle) * z) / c.p1);
}

// a = start angles, b = change of angles; an axis whose angle is zero costs no sine. Flattened:
// a rotation handed back from a call goes through the stack in halves and is read back whole,
// which stalls far longer than the arithmetic takes.
[[gnu::flatten]] inline void applyEulerTo(const TweenHot& h, Transform& t, float e) {
    turnTo(h, t, eulerToQuat(xyz(h.ends.a) + xyz(h.ends.b) * e));
}

}  // namespace engine::detail
