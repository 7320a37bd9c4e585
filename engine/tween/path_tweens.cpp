/*
 * Moves transforms along paths and shakes or punches them. A factory method makes the tween with
 * one of three operation tables and stores its settings in the cold slot. The start function then
 * reads the target's pose and prepares the data, and the apply function places the target from
 * that data at progress t. Since each placement is worked out from the kept start and not from the
 * last frame, nothing accumulates. Start has to come before apply, which relies on what it stored.
 */
#include "engine/object/game_object.h"
#include "engine/tween/tween_packing.h"
#include "engine/tween/tweens.h"

#include <algorithm>

namespace engine {
using namespace detail;

namespace {

constexpr float kPathPi = 3.14159265358979f;

// Paths: before the start `points` holds the given points; the start replaces them with
// samples (xyz, path length up to the sample) beginning where the object is.
bool startPath(TweenHot& h, TweenCold& c, Object* target, std::minstd_rand&) {
    Transform& t = transformOf(target);
    bool local = (h.flags & kLocal) != 0;
    Vec3 start = local ? t.localPosition() : t.position();
    // Counted before anything is appended: from here until the erase below, the list holds the
    // given points followed by the samples.
    size_t given = c.points.size();
    c.points.push_back(Vec4(start, 0));
    if (PathType(c.p0) == PathType::CubicBezier) {
        int resolution = std::max(int(c.p1), 1);
        Vec3 p0 = start;
        // Each curve takes three points: two controls and an end, which is the next curve's start.
        // Six points at resolution 10 give 1 + 20 samples; one or two points left over at the end
        // are ignored.
        for (size_t i = 0; i + 2 < given; i += 3) {
            Vec3 c1 = xyz(c.points[i]), c2 = xyz(c.points[i + 1]), p3 = xyz(c.points[i + 2]);
            // Starts at 1 because the sample at u = 0 is already in the list, as the start or as
            // the previous curve's end.
            for (int s = 1; s <= resolution; ++s) {
                float u = float(s) / float(resolution), v = 1 - u;
                Vec3 p = v * v * v * p0 + 3 * v * v * u * c1 + 3 * v * u * u * c2 + u * u * u * p3;
                c.points.push_back(Vec4(p, 0));
            }
            p0 = p3;
        }
    } else {
        for (size_t i = 0; i < given; ++i) c.points.push_back(Vec4(xyz(c.points[i]), 0));
    }
    c.points.erase(c.points.begin(), c.points.begin() + ptrdiff_t(given));
    // The first sample keeps length 0. Samples 3 and then 4 units apart get the lengths 0, 3 and
    // 7.
    for (size_t i = 1; i < c.points.size(); ++i)
        c.points[i].w = c.points[i - 1].w + glm::length(xyz(c.points[i]) - xyz(c.points[i - 1]));
    return true;
}

// Gives the path's length once started; before that the stored points carry 0 in w, so the result
// is 0.
float measurePath(const TweenHot&, const TweenCold& c) {
    return c.points.empty() ? 0.f : c.points.back().w;
}

void applyPath(TweenHot& h, TweenCold& c, Object* target, float t) {
    if (c.points.empty()) return;
    // Progress is a share of the length, not of the point count, so speed does not depend on how
    // the samples are spaced. The clamp holds curves that overshoot at the path's ends.
    float length = std::clamp(t, 0.f, 1.f) * c.points.back().w;
    // Finds the first sample at or past the length. With lengths 0, 3, 7 and t = 0.5, the length
    // is 3.5, so the position is (3.5 - 3) / 4 = 0.125 of the way from the second sample to the
    // third.
    auto it = std::lower_bound(c.points.begin(), c.points.end(), length,
                               [](const Vec4& p, float l) { return p.w < l; });
    Vec3 p;
    if (it == c.points.begin()) {
        p = xyz(*it);
    } else if (it == c.points.end()) {
        p = xyz(c.points.back());
    } else {
        const Vec4& a = *(it - 1);
        float span = it->w - a.w;
        p = glm::mix(xyz(a), xyz(*it), span > 0 ? (length - a.w) / span : 1.f);
    }
    Transform& tr = transformOf(target);
    if (h.flags & kLocal)
        tr.setLocalPosition(p);
    else
        tr.setPosition(p);
}
constexpr TweenOps kPathOps = {&startPath, &measurePath, &applyPath, true};

// Shakes: params = strength xyz, randomness, fade out, harmonic; p0 = vibrato, p1 = 1 for
// rotation. The start draws the offsets, each roughly opposite the one before.
Vec3 randomUnit(std::minstd_rand& random) {
    std::uniform_real_distribution<float> d(-1.f, 1.f);
    for (int i = 0; i < 16; ++i) {
        Vec3 v(d(random), d(random), d(random));
        float l = glm::length(v);
        if (l > 0.05f && l <= 1) return v / l;
    }
    return {1, 0, 0};
}

Vec3 turnRandomly(Vec3 v, float maxDegrees, std::minstd_rand& random) {
    // The cross product is perpendicular to v, so the whole angle goes into tilting v. When the
    // two are nearly parallel there is no usable axis to normalise, and v is returned as it is.
    Vec3 axis = glm::cross(v, randomUnit(random));
    if (glm::length(axis) < 1e-4f) return v;
    float angle = std::uniform_real_distribution<float>(-maxDegrees, maxDegrees)(random) * kDegToRad;
    return glm::angleAxis(angle, glm::normalize(axis)) * v;
}

bool startShake(TweenHot& h, TweenCold& c, Object* target, std::minstd_rand& random) {
    Transform& t = transformOf(target);
    bool rotation = c.p1 != 0;
    c.a = rotation ? toVec4(t.localRotation()) : Vec4(t.localPosition(), 0);
    Vec3 strength(c.params[0], c.params[1], c.params[2]);
    float randomness = std::clamp(c.params[3], 0.f, 180.f);
    bool fadeOut = c.params[4] != 0, harmonic = c.params[5] != 0;
    // Vibrato counts points per second: 10 over 0.5 s gives 5 points, four drawn and a final zero.
    // With fade out the four are scaled by 1, 0.75, 0.5 and 0.25. The minimum of 2 also keeps
    // count - 1 from being a zero divisor.
    int count = std::max(2, int(c.p0 * h.duration));
    c.points.clear();
    // Zero strength cannot be normalised, so it takes the random direction even in harmonic mode.
    Vec3 direction = harmonic && glm::length(strength) > 0
                         ? turnRandomly(glm::normalize(strength), randomness / 4, random)
                         : randomUnit(random);
    for (int i = 0; i + 1 < count; ++i) {
        if (i > 0) direction = turnRandomly(-direction, harmonic ? randomness / 4 : randomness, random);
        float k = fadeOut ? 1 - float(i) / float(count - 1) : 1.f;
        // Multiplied per component, so an axis with zero strength never moves.
        c.points.push_back(Vec4(strength * direction * k, 0));
    }
    // The closing zero brings the target back to its start pose at t = 1.
    c.points.push_back(Vec4(0));
    return true;
}

// Needs at least one point, which applyShake checks. The first segment leads from no offset to
// point 0. With 5 points and t = 0.5, x is 2.5: halfway from point 1 to point 2.
Vec3 shakeOffset(const TweenCold& c, float t) {
    float x = std::clamp(t, 0.f, 1.f) * float(c.points.size());
    size_t i = std::min(size_t(x), c.points.size() - 1);
    Vec3 from = i == 0 ? Vec3(0) : xyz(c.points[i - 1]);
    return glm::mix(from, xyz(c.points[i]), std::min(x - float(i), 1.f));
}

void placeOffset(const TweenCold& c, Transform& t, Vec3 offset, int kind) {
    // The offset is multiplied on the right, so it turns about the transform's own axes as they
    // were at the start.
    if (kind == 1)
        t.setLocalRotation(toQuat(c.a) * eulerToQuat(offset));
    else if (kind == 2)
        t.setLocalScale(xyz(c.a) + offset);
    else
        t.setLocalPosition(xyz(c.a) + offset);
}

void applyShake(TweenHot&, TweenCold& c, Object* target, float t) {
    if (c.points.empty()) return;
    placeOffset(c, transformOf(target), shakeOffset(c, t), int(c.p1));
}
constexpr TweenOps kShakeOps = {&startShake, nullptr, &applyShake, true};

// Punches: b = punch, p0 = vibrato, p1 = kind (0 position, 1 rotation, 2 scale),
// params[0] = elasticity. A damped sine: negative swings are scaled by the elasticity.
bool startPunch(TweenHot&, TweenCold& c, Object* target, std::minstd_rand&) {
    Transform& t = transformOf(target);
    int kind = int(c.p1);
    c.a = kind == 1 ? toVec4(t.localRotation()) : Vec4(kind == 2 ? t.localScale() : t.localPosition(), 0);
    return true;
}

void applyPunch(TweenHot&, TweenCold& c, Object* target, float t) {
    t = std::clamp(t, 0.f, 1.f);
    // Vibrato is the number of half swings. With vibrato 4, elasticity 0.5 and t = 0.375 the sine
    // is -1, the elasticity makes it -0.5 and the fade of 0.625 leaves -0.3125 of the punch.
    float s = std::sin(kPathPi * std::max(c.p0, 1.f) * t);
    if (s < 0) s *= std::clamp(c.params[0], 0.f, 1.f);
    placeOffset(c, transformOf(target), xyz(c.b) * s * (1 - t), int(c.p1));
}
constexpr TweenOps kPunchOps = {&startPunch, nullptr, &applyPunch, true};

}  // namespace

TweenHandle Tweens::path(Transform& t, std::span<const Vec3> points, float duration, PathType type,
                         int resolution, TweenSpace space) {
    TweenHandle h = makeTransform(&kPathOps, t, Vec4(0), duration);
    TweenHot& hh = hot(h._index);
    cold(h._index).p0 = float(type);
    cold(h._index).p1 = float(resolution);
    if (space == TweenSpace::Local) hh.flags |= kLocal;
    auto& stored = cold(h._index).points;
    // The points are copied, so the caller's span need not outlive this call.
    for (const Vec3& p : points) stored.push_back(Vec4(p, 0));
    return h;
}

TweenHandle Tweens::shakePosition(Transform& t, float duration, Vec3 strength, int vibrato, float randomness,
                                  bool fadeOut, ShakeRandomness mode) {
    TweenHandle h = makeTransform(&kShakeOps, t, Vec4(0), duration);
    cold(h._index).p0 = float(std::max(vibrato, 1));
    // The order of these slots must match what startShake reads.
    float* p = cold(h._index).params;
    p[0] = strength.x, p[1] = strength.y, p[2] = strength.z;
    p[3] = randomness;
    p[4] = fadeOut ? 1.f : 0.f;
    p[5] = mode == ShakeRandomness::Harmonic ? 1.f : 0.f;
    return h;
}

TweenHandle Tweens::shakeRotation(Transform& t, float duration, Vec3 strength, int vibrato, float randomness,
                                  bool fadeOut, ShakeRandomness mode) {
    TweenHandle h = shakePosition(t, duration, strength, vibrato, randomness, fadeOut, mode);
    // Has to be set before the tween starts: startShake reads it to decide whether to keep the
    // rotation or the position.
    cold(h._index).p1 = 1;
    return h;
}

TweenHandle Tweens::punchPosition(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    TweenHandle h = makeTransform(&kPunchOps, t, Vec4(0), duration);
    cold(h._index).b = Vec4(punch, 0);  // punches keep their values with their settings
    cold(h._index).p0 = float(std::max(vibrato, 1));
    cold(h._index).params[0] = elasticity;
    return h;
}

TweenHandle Tweens::punchRotation(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    TweenHandle h = punchPosition(t, punch, duration, vibrato, elasticity);
    // Only the kind differs from a position punch; it must be in place before startPunch chooses
    // which part of the pose to keep.
    cold(h._index).p1 = 1;
    return h;
}

TweenHandle Tweens::punchScale(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    TweenHandle h = punchPosition(t, punch, duration, vibrato, elasticity);
    cold(h._index).p1 = 2;
    return h;
}

}  // namespace engine
