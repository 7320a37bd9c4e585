#pragma once
// The tweening library: timed interpolations of transforms and of any value reached through a
// getter and a setter, with eases, loops, delays, sequences, delayed calls and kills by id or
// target. The app owns one runner and updates it once a frame (engine/frame_hooks attaches it); game code
// reaches it through Tweens::current().
//
//   tweens.move(t, Vec3(0, 2, 0), 0.3f).setEase(Ease::OutQuad).onComplete([this] { arrive(); });
//   tweens.to(group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, 1.f, 0.1f);
//   tweens.kill(t);                 // every tween whose id or target is this transform
//
// Costs: tweens live in pooled slots; once the pool has grown to the peak count, making,
// updating and killing tweens allocates nothing. Callbacks and setters keep their captures
// inline (see TweenCallback). A tween takes its start values at its first update after its
// delay. Targets are held by id: a tween whose target was destroyed stops quietly, without
// callbacks. Callbacks may make, kill and complete tweens freely.

#include "engine/math/math.h"
#include "engine/object/transform.h"
#include "engine/time/time.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_slot.h"

#include <functional>
#include <memory>
#include <random>
#include <span>
#include <vector>

namespace engine {

// How a rotation tween turns: Shortest slerps to the end rotation; Fast lerps each Euler angle
// by its shortest way (never more than 180 degrees); FastBeyond360 lerps the Euler angles by
// the full difference (720 turns twice); the AxisAdd modes add the given Euler angles about the
// world or the transform's own axes.
enum class RotateMode : uint8_t { Shortest, Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };
enum class TweenSpace : uint8_t { World, Local };
// Bezier points come as (control 1, control 2, end) per segment, starting where the object is.
enum class PathType : uint8_t { Linear, CubicBezier };
enum class ShakeRandomness : uint8_t { Full, Harmonic };

template <class T>
struct TweenValue;  // float, Vec2, Vec3, Vec4 and Color can be tweened

class Tweens {
public:
    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // The runner made last and not yet deleted.
    static Tweens* current();

    // Advances every playing tween by the frame's scaled or real delta.
    void update(const Time& time) { update(time.deltaTime, time.realDeltaTime); }
    void update(float scaledDelta, float realDelta);

    // Transforms. Targets are the transform (kill(transform) stops them).
    TweenHandle move(Transform& t, Vec3 to, float duration);
    TweenHandle localMove(Transform& t, Vec3 to, float duration);
    // Arcs to `to`: `jumps` hops, each `height` above the straight line at its apex.
    TweenHandle jump(Transform& t, Vec3 to, float height, int jumps, float duration);
    TweenHandle localJump(Transform& t, Vec3 to, float height, int jumps, float duration);
    TweenHandle rotate(Transform& t, Vec3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
    TweenHandle rotate(Transform& t, Quat to, float duration);  // shortest way
    TweenHandle localRotate(Transform& t, Vec3 eulerDegrees, float duration,
                            RotateMode mode = RotateMode::Fast);
    TweenHandle localRotate(Transform& t, Quat to, float duration);
    TweenHandle lookAt(Transform& t, Vec3 worldPoint, float duration, Vec3 up = upAxis());
    TweenHandle scale(Transform& t, Vec3 to, float duration);  // local scale
    TweenHandle scale(Transform& t, float to, float duration) { return scale(t, Vec3(to), duration); }
    // Follows a path sampled `resolution` times per Bezier segment, at constant speed.
    TweenHandle path(Transform& t, std::span<const Vec3> points, float duration,
                     PathType type = PathType::Linear, int resolution = 10,
                     TweenSpace space = TweenSpace::World);
    // Shakes the local position or rotation (degrees) around where it was, and comes back.
    // vibrato: shakes per second; randomness: degrees (0..180) of spread between shakes.
    TweenHandle shakePosition(Transform& t, float duration, Vec3 strength, int vibrato = 10,
                              float randomness = 90, bool fadeOut = true,
                              ShakeRandomness mode = ShakeRandomness::Full);
    TweenHandle shakeRotation(Transform& t, float duration, Vec3 strength, int vibrato = 10,
                              float randomness = 90, bool fadeOut = true,
                              ShakeRandomness mode = ShakeRandomness::Full);
    // Punches the local position, rotation (degrees) or scale by `punch` and springs back;
    // vibrato: oscillations; elasticity 0..1: how far it swings past the rest value.
    TweenHandle punchPosition(Transform& t, Vec3 punch, float duration, int vibrato = 10,
                              float elasticity = 1);
    TweenHandle punchRotation(Transform& t, Vec3 punch, float duration, int vibrato = 10,
                              float elasticity = 1);
    TweenHandle punchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

    // A value of a target object: get and set are member functions or callables taking the
    // live target (C&). This is how areas plug in their own properties (an alpha, a fill).
    template <class C, class T, class Get, class Set>
    TweenHandle to(C& target, Get get, Set set, T end, float duration);
    // A value with no target: get and set must stay valid for the tween's life.
    template <class T, class Get, class Set>
    TweenHandle to(Get get, Set set, T end, float duration);

    // Calls `callback` after `seconds` (a tween with nothing to move).
    TweenHandle delayedCall(float seconds, TweenCallback callback, TimeMode mode = TimeMode::Scaled);
    Sequence sequence();

    // Control by id or target; each returns how many tweens it reached. Tweens inside
    // sequences are reached through their sequence.
    int kill(const TweenId& idOrTarget, Complete complete = Complete::No);
    int complete(const TweenId& idOrTarget);
    int pause(const TweenId& idOrTarget);
    int play(const TweenId& idOrTarget);
    int restart(const TweenId& idOrTarget);
    int rewind(const TweenId& idOrTarget);
    int killAll(Complete complete = Complete::No);
    bool isTweening(const TweenId& idOrTarget) const;  // any playing tween

    int activeCount() const;  // live top-level tweens and sequences
    size_t slotCount() const { return _chunks.size() * kChunkSize; }
    void setRandomSeed(uint32_t seed) { _random.seed(seed); }

private:
    friend class TweenHandle;
    friend class Sequence;
    static constexpr uint32_t kChunkShift = 10;
    static constexpr uint32_t kChunkSize = 1u << kChunkShift;
    // The hot halves of consecutive slots are contiguous, so the update loop streams them.
    struct Chunk {
        std::unique_ptr<detail::TweenHot[]> hot{new detail::TweenHot[kChunkSize]};
        std::unique_ptr<detail::TweenCold[]> cold{new detail::TweenCold[kChunkSize]};
    };

    detail::TweenHot& hot(uint32_t slot) {
        return _chunks[slot >> kChunkShift]->hot[slot & (kChunkSize - 1)];
    }
    const detail::TweenHot& hot(uint32_t slot) const {
        return _chunks[slot >> kChunkShift]->hot[slot & (kChunkSize - 1)];
    }
    detail::TweenCold& cold(uint32_t slot) {
        return _chunks[slot >> kChunkShift]->cold[slot & (kChunkSize - 1)];
    }
    const detail::TweenCold& cold(uint32_t slot) const {
        return _chunks[slot >> kChunkShift]->cold[slot & (kChunkSize - 1)];
    }

    // Slot handling.
    uint32_t acquire(const detail::TweenOps* ops, float duration);
    TweenHandle handleOf(uint32_t slot) { return TweenHandle(this, slot, cold(slot).generation); }
    detail::TweenHot* resolve(const TweenHandle& h);
    const detail::TweenHot* resolve(const TweenHandle& h) const;
    void release(uint32_t slot);
    void retire(uint32_t slot, bool callbacks);
    void collect();
    // A transform tween on `t`; `b` is its end (or change), kept in the hot line.
    TweenHandle makeTransform(const detail::TweenOps* ops, Transform& t, Vec4 b, float duration);
    uint32_t makeValue(size_t size, const float* end, float duration);

    // Time.
    bool seek(uint32_t slot, float elapsed);
    void advance(uint32_t slot, float delta);
    bool startTween(uint32_t slot, Object* target);
    void driveSequence(uint32_t slot, float from, float to, bool silent);
    void moveSequence(uint32_t slot, int loop, float position);
    void finish(uint32_t slot);

    // Control.
    void killSlot(uint32_t slot, Complete complete);
    void completeSlot(uint32_t slot);
    void restartSlot(uint32_t slot, bool paused);
    template <class F>
    int forMatching(const TweenId& id, F&& f);
    void fire(TweenCallback& callback, bool once);
    void addToSequence(Sequence& s, float time, TweenHandle tween, bool join);
    void addCallbackToSequence(Sequence& s, float time, TweenCallback callback);

    std::vector<std::unique_ptr<Chunk>> _chunks;
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _active;   // top-level tweens in creation order
    std::vector<uint32_t> _retired;  // killed while callbacks ran: released by collect()
    int _busy = 0;                   // callbacks or an update are running
    bool _activeDirty = false;
    std::minstd_rand _random{12345};
    Tweens* _previous = nullptr;
};

template <>
struct TweenValue<float> {
    static constexpr size_t size = 1;
    static void store(float v, float* out) { out[0] = v; }
    static float load(const float* in) { return in[0]; }
};
template <>
struct TweenValue<Vec2> {
    static constexpr size_t size = 2;
    static void store(Vec2 v, float* out) { out[0] = v.x, out[1] = v.y; }
    static Vec2 load(const float* in) { return {in[0], in[1]}; }
};
template <>
struct TweenValue<Vec3> {
    static constexpr size_t size = 3;
    static void store(Vec3 v, float* out) { out[0] = v.x, out[1] = v.y, out[2] = v.z; }
    static Vec3 load(const float* in) { return {in[0], in[1], in[2]}; }
};
template <>
struct TweenValue<Vec4> {
    static constexpr size_t size = 4;
    static void store(Vec4 v, float* out) { out[0] = v.x, out[1] = v.y, out[2] = v.z, out[3] = v.w; }
    static Vec4 load(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};
template <>
struct TweenValue<Color> {
    static constexpr size_t size = 4;
    static void store(const Color& v, float* out) { out[0] = v.r, out[1] = v.g, out[2] = v.b, out[3] = v.a; }
    static Color load(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

template <class C, class T, class Get, class Set>
TweenHandle Tweens::to(C& target, Get get, Set set, T end, float duration) {
    static_assert(std::is_base_of_v<Object, C>, "targets are engine objects");
    using V = TweenValue<T>;
    float e[4] = {};
    V::store(end, e);
    uint32_t slot = makeValue(V::size, e, duration);
    detail::TweenHot& h = hot(slot);
    h.target = target.id();
    cold(slot).targetKey = TweenId(static_cast<const Object&>(target));
    cold(slot).getter = [get](Object* o, float* out) {
        V::store(T(std::invoke(get, *static_cast<C*>(o))), out);
    };
    h.value.setter.emplace([set](Object* o, const float* v) { std::invoke(set, *static_cast<C*>(o), V::load(v)); });
    return handleOf(slot);
}

template <class T, class Get, class Set>
TweenHandle Tweens::to(Get get, Set set, T end, float duration) {
    using V = TweenValue<T>;
    float e[4] = {};
    V::store(end, e);
    uint32_t slot = makeValue(V::size, e, duration);
    cold(slot).getter = [get](Object*, float* out) mutable { V::store(T(get()), out); };
    hot(slot).value.setter.emplace([set](Object*, const float* v) mutable { set(V::load(v)); });
    return handleOf(slot);
}

}  // namespace engine
