/*
 * Builds the tweens that move, turn and scale a Transform. A maker takes a slot and stores the end
 * value in b; the start function in the tween's ops table fills in a and resolves a relative end
 * when the tween first runs, so it begins from wherever the object is by then. measure runs after
 * start because it reads what start wrote. The apply functions forward to the same helpers the
 * update loop calls inline, so both routes place a target alike.
 */
#include "engine/object/game_object.h"
#include "engine/tween/transform_apply.h"
#include "engine/tween/tweens.h"

namespace engine {
using namespace detail;

namespace {

// The space is looked up when values are read, so the local makers reuse the world ops tables and
// only add kLocal.
bool isLocal(const TweenHot& h) {
    return (h.flags & kLocal) != 0;
}

Vec3 positionOf(const TweenHot& h, Transform& t) {
    return isLocal(h) ? t.localPosition() : t.position();
}
Quat rotationOf(const TweenHot& h, Transform& t) {
    return isLocal(h) ? t.localRotation() : t.rotation();
}

// A relative end has already been made absolute by start. From (1, 0, 0) to (4, 4, 0) this gives
// 5, so a speed of 10 makes the tween last 0.5 seconds. The w parts stay out of it: a jump's
// height and hops add no distance.
float measureDistance(const TweenHot& h, const TweenCold&) {
    return glm::length(xyz(h.ends.b) - xyz(h.ends.a));
}

// The w of a and b stay: a jump keeps its height and hops there.
bool startMove(TweenHot& h, TweenCold&, Object* target, std::minstd_rand&) {
    Vec3 p = positionOf(h, transformOf(target));
    h.ends.a = Vec4(p, h.ends.a.w);
    // A start runs once per tween, since a restart leaves kStarted set; otherwise the offset would
    // be added again on each replay.
    if (h.flags & kRelative) h.ends.b = Vec4(xyz(h.ends.b) + p, h.ends.b.w);
    return true;
}
void applyMove(TweenHot& h, TweenCold&, Object* target, float t) {
    applyMoveTo(h, transformOf(target), t);
}
constexpr TweenOps kMoveOps = {&startMove, &measureDistance, &applyMove, true, InlineApply::Move};

void applyJump(TweenHot& h, TweenCold&, Object* target, float t) {
    applyJumpTo(h, transformOf(target), t);
}
constexpr TweenOps kJumpOps = {&startMove, &measureDistance, &applyJump, true, InlineApply::Jump};

bool startScale(TweenHot& h, TweenCold&, Object* target, std::minstd_rand&) {
    h.ends.a = Vec4(transformOf(target).localScale(), 0);
    // Both w parts are 0 here, so adding the whole vectors is fine.
    if (h.flags & kRelative) h.ends.b += h.ends.a;
    return true;
}
void applyScale(TweenHot& h, TweenCold&, Object* target, float t) {
    applyScaleTo(h, transformOf(target), t);
}
constexpr TweenOps kScaleOps = {&startScale, &measureDistance, &applyScale, true, InlineApply::Scale};

// Shortest: a = start, b = end rotation (see prepareSlerp).
bool startSlerp(TweenHot& h, TweenCold& c, Object* target, std::minstd_rand&) {
    Quat start = rotationOf(h, transformOf(target));
    h.ends.a = toVec4(start);
    // Multiplying on the right applies the relative turn about the object's own axes, not those of
    // the outer space.
    if (h.flags & kRelative) h.ends.b = toVec4(start * toQuat(h.ends.b));
    // Must come after both ends are written, as it is handed the slot and sees only what a and b
    // hold now.
    prepareSlerp(h, c);
    return true;
}
// The same for b on either side of the sphere.
float measureAngle(const TweenHot& h, const TweenCold&) {
    return angleBetween(toQuat(h.ends.a), toQuat(h.ends.b));
}
void applySlerp(TweenHot& h, TweenCold& c, Object* target, float t) {
    applySlerpTo(h, c, transformOf(target), t);
}
constexpr TweenOps kSlerpOps = {&startSlerp, &measureAngle, &applySlerp, true, InlineApply::Slerp};

// Euler modes: a = start angles, b = change of angles; cold a = start rotation, cold b = end angles.
bool startEuler(TweenHot& h, TweenCold& c, Object* target, std::minstd_rand&) {
    const Quat rotation = rotationOf(h, transformOf(target));
    c.a = toVec4(rotation);
    Vec3 start = quatToEuler(rotation);
    Vec3 to = xyz(h.ends.b);
    // Relative angles are taken as the change itself, whatever the mode. Otherwise modes other
    // than Fast use the plain difference: 350 to 10 degrees turns back through 340, and 0 to 720
    // makes two full turns.
    Vec3 change = to;
    if (!(h.flags & kRelative)) {
        if (RotateMode(c.p0) == RotateMode::Fast)
            change = {deltaAngle(start.x, to.x), deltaAngle(start.y, to.y), deltaAngle(start.z, to.z)};
        else
            change = to - start;
    }
    h.ends.a = Vec4(start, 0);
    // From here b is a change and no longer the end the caller gave, which moves to the cold b.
    h.ends.b = Vec4(change, 0);
    c.b = Vec4((h.flags & kRelative) ? start + to : to, 0);
    return true;
}
// For the Euler and axis-add kinds b is already a change, so a is not needed. A turn of 90 degrees
// about one axis measures 90 and takes 2 seconds at a speed of 45.
float measureEuler(const TweenHot& h, const TweenCold&) {
    return glm::length(xyz(h.ends.b));
}
void applyEuler(TweenHot& h, TweenCold& c, Object* target, float t) {
    applyEulerTo(h, c, transformOf(target), t);
}
constexpr TweenOps kEulerOps = {&startEuler, &measureEuler, &applyEuler, true, InlineApply::Euler};

// Axis-add modes: a = start rotation (unit), b = Euler angles to add; cold a = start as read.
bool startAxisAdd(TweenHot& h, TweenCold& c, Object* target, std::minstd_rand&) {
    const Quat start = rotationOf(h, transformOf(target));
    c.a = toVec4(start);
    h.ends.a = toVec4(glm::normalize(start));
    return true;
}
void applyWorldAxisAdd(TweenHot& h, TweenCold& c, Object* target, float t) {
    applyAxisAddTo<false>(h, c, transformOf(target), t);
}
void applyOwnAxisAdd(TweenHot& h, TweenCold& c, Object* target, float t) {
    applyAxisAddTo<true>(h, c, transformOf(target), t);
}
constexpr TweenOps kWorldAxisAddOps = {&startAxisAdd, &measureEuler, &applyWorldAxisAdd, true,
                                       InlineApply::WorldAxisAdd};
constexpr TweenOps kOwnAxisAddOps = {&startAxisAdd, &measureEuler, &applyOwnAxisAdd, true, InlineApply::OwnAxisAdd};

// Before the start b holds the point to look at and params the up direction.
bool startLookAt(TweenHot& h, TweenCold& c, Object* target, std::minstd_rand&) {
    Transform& t = transformOf(target);
    Vec3 up(c.params[0], c.params[1], c.params[2]);
    h.ends.a = toVec4(t.rotation());
    // The direction is taken once, at the start: an object that moves during the tween still ends
    // with the rotation found here.
    Vec3 direction = xyz(h.ends.b) - t.position();
    // Closer than 1e-6 units to the point there is no usable direction, so the end becomes the
    // start and the object does not turn.
    h.ends.b = glm::length(direction) < 1e-6f ? h.ends.a : toVec4(lookRotation(direction, up));
    prepareSlerp(h, c);
    return true;
}
constexpr TweenOps kLookAtOps = {&startLookAt, &measureAngle, &applySlerp, true, InlineApply::Slerp};

}  // namespace

TweenHandle Tweens::makeTransform(const TweenOps* ops, Transform& t, Vec4 b, float duration) {
    uint32_t slot = acquire(ops, duration);
    TweenHot& h = hot(slot);
    // The target is the game object, because transformOf() casts the target to one to reach its
    // transform.
    h.target = t.gameObject().id();
    h.ends = {Vec4(0), b};
    // The key is of the transform kind, so a kill by the transform finds this tween while one by
    // its game object does not.
    cold(slot).targetKey = TweenId(t);
    return handleOf(slot);
}

TweenHandle Tweens::move(Transform& t, Vec3 to, float duration) {
    return makeTransform(&kMoveOps, t, Vec4(to, 0), duration);
}

TweenHandle Tweens::localMove(Transform& t, Vec3 to, float duration) {
    TweenHandle h = makeTransform(&kMoveOps, t, Vec4(to, 0), duration);
    hot(h._index).flags |= kLocal;
    return h;
}

TweenHandle Tweens::jump(Transform& t, Vec3 to, float height, int jumps, float duration) {
    // The hop count travels in b.w and is at least 1, so 0 or a negative count still gives one
    // hop.
    TweenHandle h = makeTransform(&kJumpOps, t, Vec4(to, float(std::max(jumps, 1))), duration);
    // Has to follow makeTransform(), which zeroes a. startMove() later replaces only the xyz part.
    hot(h._index).ends.a.w = height;
    return h;
}

TweenHandle Tweens::localJump(Transform& t, Vec3 to, float height, int jumps, float duration) {
    TweenHandle h = jump(t, to, height, jumps, duration);
    hot(h._index).flags |= kLocal;
    return h;
}

TweenHandle Tweens::rotate(Transform& t, Vec3 eulerDegrees, float duration, RotateMode mode) {
    if (mode == RotateMode::Shortest) return rotate(t, eulerToQuat(eulerDegrees), duration);
    const TweenOps* ops = mode == RotateMode::WorldAxisAdd   ? &kWorldAxisAddOps
                          : mode == RotateMode::LocalAxisAdd ? &kOwnAxisAddOps
                                                             : &kEulerOps;
    TweenHandle h = makeTransform(ops, t, Vec4(eulerDegrees, 0), duration);
    // startEuler() reads the mode back from here to tell Fast from the full turns.
    cold(h._index).p0 = float(mode);
    return h;
}

TweenHandle Tweens::rotate(Transform& t, Quat to, float duration) {
    return makeTransform(&kSlerpOps, t, toVec4(to), duration);
}

TweenHandle Tweens::localRotate(Transform& t, Vec3 eulerDegrees, float duration, RotateMode mode) {
    TweenHandle h = rotate(t, eulerDegrees, duration, mode);
    // Setting the flag after creation is early enough, as the start rotation is not read before
    // the first update past the delay.
    hot(h._index).flags |= kLocal;
    return h;
}

TweenHandle Tweens::localRotate(Transform& t, Quat to, float duration) {
    TweenHandle h = rotate(t, to, duration);
    hot(h._index).flags |= kLocal;
    return h;
}

TweenHandle Tweens::lookAt(Transform& t, Vec3 worldPoint, float duration, Vec3 up) {
    TweenHandle h = makeTransform(&kLookAtOps, t, Vec4(worldPoint, 0), duration);
    float* params = cold(h._index).params;
    params[0] = up.x, params[1] = up.y, params[2] = up.z;
    return h;
}

TweenHandle Tweens::scale(Transform& t, Vec3 to, float duration) {
    return makeTransform(&kScaleOps, t, Vec4(to, 0), duration);
}

}  // namespace engine
