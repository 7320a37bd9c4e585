#pragma once
// The storage of one tween inside a Tweens runner: the fields every update reads (TweenHot)
// apart from the ones only creation, callbacks and sequences need (TweenCold). Internal to
// engine/tween; game code uses TweenHandle.

#include "engine/math/math.h"
#include "engine/object/object.h"
#include "engine/tween/tween_handle.h"

#include <new>
#include <random>
#include <type_traits>
#include <vector>

namespace engine::detail {

enum TweenFlag : uint16_t {
    kStarted = 1 << 0,
    kPaused = 1 << 1,
    kDead = 1 << 2,
    kNested = 1 << 3,
    kRelative = 1 << 4,
    kSpeedBased = 1 << 5,
    kAutoKill = 1 << 6,
    kCompleted = 1 << 7,
    kRealTime = 1 << 8,
    kLocal = 1 << 9,
    kSequence = 1 << 10,
    kHasUpdate = 1 << 11,
    kSkipped = kPaused | kDead | kCompleted,
};

// Setters run every frame and live in the hot line: trivially copyable callables of up to 16
// bytes (a member function pointer, a lambda capturing a pointer or a handle).
class ValueSetter {
public:
    template <class F>
    void emplace(F f) {
        static_assert(sizeof(F) <= sizeof(_buffer), "a tween setter keeps at most 16 bytes: capture less");
        static_assert(std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>,
                      "a tween setter must be trivially copyable: capture pointers or handles");
        static_assert(alignof(F) <= alignof(void*));
        ::new (static_cast<void*>(_buffer)) F(f);
        _invoke = [](void* p, Object* target, const float* v) { (*static_cast<F*>(p))(target, v); };
    }
    void reset() { _invoke = nullptr; }
    void operator()(Object* target, const float* v) { _invoke(_buffer, target, v); }

private:
    alignas(void*) unsigned char _buffer[16];
    void (*_invoke)(void*, Object*, const float*) = nullptr;
};
using ValueGetter = SmallFunction<void(Object*, float*), 24>;

struct TweenHot;
struct TweenCold;

// The kinds the update places inline, without calling through TweenOps::apply (transform_apply.h).
enum class InlineApply : uint8_t { None, Move, Jump, Scale, Slerp, Euler, WorldAxisAdd, OwnAxisAdd };

// What a kind of tween does: read its start values (false when its target is gone), the size of
// its change for speed-based tweens, and place its target at eased progress t.
struct TweenOps {
    bool (*start)(TweenHot&, TweenCold&, Object* target, std::minstd_rand& random);
    float (*measure)(const TweenHot&, const TweenCold&);
    void (*apply)(TweenHot&, TweenCold&, Object* target, float t);
    bool movesTransform = false;  // the target is a game object whose transform it writes
    InlineApply inlineApply = InlineApply::None;  // what apply does, when the update may inline it
};

// One cache line: the update loop reads nothing else for a started scalar tween.
struct alignas(64) TweenHot {
    float elapsed = 0;   // since the start, over every loop; negative while the delay runs
    float duration = 0;  // one loop; the speed until a speed-based tween starts
    int32_t loops = 1;   // -1: endless
    uint16_t flags = 0;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    const TweenOps* ops = nullptr;
    ObjectId target;  // checked every update when set
    // The rest of the line by kind: a value tween's setter and, for a scalar, its ends; a
    // transform tween's start and end (or change) values, and a jump's height (a.w) and hops
    // (b.w). Other kinds keep theirs in TweenCold.
    struct Value {
        float from = 0, to = 0;
        ValueSetter setter;
    };
    struct Ends {
        Vec4 a, b;
    };
    union {
        Value value{};
        Ends ends;
    };
};
static_assert(sizeof(TweenHot) == 64);

struct SequenceItem {
    float start = 0;
    float length = 0;    // of the child over all its loops, delay included
    float last = -1;     // the child's position at the last drive; -1 before it was reached
    uint32_t child = 0;  // slot of the child tween; unused for a callback
    TweenCallback callback;
};

struct TweenCold {
    Vec4 a{0}, b{0};       // start and end (or change) of value, path, shake and punch tweens;
                           // a rotation's start as read and its end, placed exactly at its ends
    float p0 = 0, p1 = 0;  // kind parameters: rotate mode, a slerp's angle and one over its sine, path type...
    uint32_t generation = 1;
    float delay = 0;
    TweenId id;
    TweenId targetKey;
    TweenCallback completeCallback, updateCallback, killCallback;
    ValueGetter getter;
    std::vector<Vec4> points;         // path samples (xyz, length so far) or shake offsets
    std::vector<SequenceItem> items;  // sequences
    float lastItemStart = 0;
    float sequencePosition = 0;
    int32_t sequenceLoop = -1;
    // Whole loops taken out of the hot elapsed time of a tween of many loops (an even count, so a
    // yoyo keeps its direction); the loop under way is foldedLoops + elapsed / duration.
    int32_t foldedLoops = 0;
    bool sequenceFresh = true;  // the next drive begins a pass: callbacks at its start time fire
    float params[6] = {};       // shake and punch settings
};

}  // namespace engine::detail
