#pragma once
// How the common transform tweens place their target at eased progress t. Inline: the
// runner's update calls them directly for started tweens (TweenOps::inlineApply names which),
// and their TweenOps::apply wraps the same code for every other path, so both give the same
// numbers.
//
// Rotations between their ends work in the lanes of one register: the sines and cosines they
// need at once (engine/math/sin_cos.h, within 2 ulps of std::sin/std::cos), the Euler product
// written out. Their ends are unit quaternions (made so at the start), so what they give is
// unit to within a few ulps and is set as it stands, without a root and a division; each frame
// starts again from the ends, so nothing drifts. Against glm (angleAxis, slerp, the Euler
// product, then normalize) a component differs by at most about 5e-7. At its ends, e = 0 and
// e = 1, a rotation is placed exactly as its setter places the start or end value, so a
// finished tween lands on its target's exact value.

#include "engine/tween/tween_packing.h"
#include "engine/tween/tween_slot.h"

#include "engine/math/sin_cos.h"

#include <cmath>
#include <cstddef>
#include <cstring>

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

// Quaternions in lanes x, y, z, w, the order glm keeps them in.
inline Float4 lanes(Vec4 v) {
    Float4 f;
    std::memcpy(&f, &v, sizeof(f));
    return f;
}
inline Float4 lanes(Quat q) {
    static_assert(offsetof(Quat, x) == 0 && offsetof(Quat, w) == 3 * sizeof(float));
    Float4 f;
    std::memcpy(&f, &q, sizeof(f));
    return f;
}
inline Quat quatOf(Float4 f) {
    Quat q;
    std::memcpy(&q, &f, sizeof(q));
    return q;
}

// Quaternion product a * b in lanes.
inline Float4 product(Float4 a, Float4 b) {
    const Float4 aw = __builtin_shufflevector(a, a, 3, 3, 3, 3);
    const Float4 ax = __builtin_shufflevector(a, a, 0, 0, 0, 0);
    const Float4 ay = __builtin_shufflevector(a, a, 1, 1, 1, 1);
    const Float4 az = __builtin_shufflevector(a, a, 2, 2, 2, 2);
    return aw * b + ax * __builtin_shufflevector(b, b, 3, 2, 1, 0) * Float4{1, -1, 1, -1} +
           ay * __builtin_shufflevector(b, b, 2, 3, 0, 1) * Float4{1, 1, -1, -1} +
           az * __builtin_shufflevector(b, b, 1, 0, 3, 2) * Float4{-1, 1, 1, -1};
}

// A world rotation composes with the inverse of the parent's kept world rotation.
inline void turnUnit(const TweenHot& h, Transform& t, Float4 q) {
    if (!(h.flags & kLocal))
        if (const Transform* parent = t.parent()) q = product(lanes(parent->rotation()) * Float4{-1, -1, -1, 1}, q);
    t.setUnitLocalRotation(quatOf(q));
}

// Whether e is an end of the tween, where a rotation is placed exactly; the first test alone
// passes every e strictly between them.
inline bool atEnd(float e) {
    return !(e > 0.f && e < 1.f) && (e == 0.f || e == 1.f);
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

// eulerToQuat of the angles in lanes x, y, z (degrees): qy * qx * qz of the half angles'
// sines and cosines, written out. Halving is exact, so the half angles are eulerToQuat's.
inline Float4 eulerTurn(Float4 degrees) {
    const SinCos4 half = sinCos(degrees * (kDegToRad * 0.5f));
    const Float4 s = half.sin, c = half.cos;
    // qy * qx = (cy sx, sy cx, -sy sx, cy cx)
    const Float4 yx = __builtin_shufflevector(c, s, 1, 5, 5, 1) * __builtin_shufflevector(s, c, 0, 4, 0, 4) *
                      Float4{1, 1, -1, 1};
    const Float4 cz = __builtin_shufflevector(c, c, 2, 2, 2, 2);
    const Float4 sz = __builtin_shufflevector(s, s, 2, 2, 2, 2) * Float4{1, -1, 1, -1};
    return yx * cz + __builtin_shufflevector(yx, yx, 1, 0, 3, 2) * sz;
}

// Shortest way, a = start, b = end turned to a's side of the sphere (glm's slerp negates it when
// their dot is negative), both made unit; cold a and b keep them as they came, p0 the angle
// between them and p1 one over its sine, 0 when they are close enough to lerp.
inline void prepareSlerp(TweenHot& h, TweenCold& c) {
    c.a = h.ends.a;
    c.b = h.ends.b;
    Quat x = glm::normalize(toQuat(h.ends.a)), z = glm::normalize(toQuat(h.ends.b));
    float cosTheta = glm::dot(x, z);
    if (cosTheta < 0.f) {
        z = -z;
        cosTheta = -cosTheta;
    }
    h.ends.a = toVec4(x);
    h.ends.b = toVec4(z);
    c.p0 = c.p1 = 0;
    if (cosTheta > 1.f - glm::epsilon<float>()) return;
    c.p0 = std::acos(cosTheta);
    c.p1 = 1.f / std::sin(c.p0);
}

[[gnu::flatten]] inline void applySlerpTo(const TweenHot& h, const TweenCold& c, Transform& t, float e) {
    if (atEnd(e)) [[unlikely]] {
        turnTo(h, t, toQuat(e == 0.f ? c.a : c.b));
        return;
    }
    const Float4 x = lanes(h.ends.a), z = lanes(h.ends.b);
    if (c.p1 == 0.f) {
        turnUnit(h, t, x + (z - x) * e);
        return;
    }
    const SinCos4 s = sinCos(Float4{(1.f - e) * c.p0, e * c.p0, 0.f, 0.f});
    turnUnit(h, t, (x * s.sin[0] + z * s.sin[1]) * c.p1);
}

// a = start angles, b = change of angles; cold a = start rotation, cold b = end angles.
[[gnu::flatten]] inline void applyEulerTo(const TweenHot& h, const TweenCold& c, Transform& t, float e) {
    if (atEnd(e)) [[unlikely]] {
        turnTo(h, t, e == 0.f ? toQuat(c.a) : eulerToQuat(xyz(c.b)));
        return;
    }
    turnUnit(h, t, eulerTurn(lanes(h.ends.a) + lanes(h.ends.b) * e));
}

// a = start rotation (unit), b = Euler angles to add over the tween, about the world's axes
// (added before the start) or the transform's own (after it); cold a = start rotation as read.
template <bool OwnAxes>
[[gnu::flatten]] inline void applyAxisAddTo(const TweenHot& h, const TweenCold& c, Transform& t, float e) {
    if (atEnd(e)) [[unlikely]] {
        const Quat start = toQuat(c.a), added = eulerToQuat(xyz(h.ends.b));
        turnTo(h, t, e == 0.f ? start : OwnAxes ? start * added : added * start);
        return;
    }
    const Float4 start = lanes(h.ends.a), added = eulerTurn(lanes(h.ends.b) * e);
    turnUnit(h, t, OwnAxes ? product(start, added) : product(added, start));
}

}  // namespace engine::detail
