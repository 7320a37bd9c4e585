/*
 * Runs the tweens of one runner, from taking a slot to freeing it. update() places the common
 * started tween inline and sends the rest through advance() to seek(), which starts the tween if
 * needed, works out loop and progress, and applies them; finish() fires the completion and retires
 * the slot. Sequences take the same road but drive their children through moveSequence() and
 * driveSequence(). Ending has two steps: retire() marks a slot dead, and collect() frees it once
 * _busy is 0, so code that may fire callbacks while holding a slot raises _busy first.
 */
#include "engine/tween/tweens.h"

#include "engine/log/log.h"
#include "engine/tween/transform_apply.h"

#include <algorithm>

namespace engine {
using namespace detail;

namespace {
// Runners nest: a new one becomes current and its destructor brings back the one before, which
// relies on their being destroyed in reverse order of creation.
Tweens* gCurrent = nullptr;

// Scalars use the hot line's from/to; wider values the cold a/b.
template <size_t N>
void applyValue(TweenHot& h, TweenCold& c, Object* target, float t) {
    float v[N];
    if constexpr (N == 1)
        v[0] = h.value.from + (h.value.to - h.value.from) * t;
    else
        for (size_t i = 0; i < N; ++i) v[i] = c.a[int(i)] + (c.b[int(i)] - c.a[int(i)]) * t;
    h.value.setter(target, v);
}

template <size_t N>
bool startValue(TweenHot& h, TweenCold& c, Object* target, std::minstd_rand&) {
    // Without a getter the values start from zero. A relative end is shifted by what was read:
    // start 10 and end 5 give a target of 15.
    float v[4] = {};
    if (c.getter) c.getter(target, v);
    bool relative = (h.flags & kRelative) != 0;
    if constexpr (N == 1) {
        h.value.from = v[0];
        if (relative) h.value.to += v[0];
    } else {
        for (size_t i = 0; i < N; ++i) {
            c.a[int(i)] = v[i];
            if (relative) c.b[int(i)] += v[i];
        }
    }
    return true;
}

// The change as a straight-line length: (0, 0) to (3, 4) measures 5, which at a speed of 2 lasts
// 2.5 seconds.
template <size_t N>
float measureValue(const TweenHot& h, const TweenCold& c) {
    if constexpr (N == 1) return std::abs(h.value.to - h.value.from);
    float sum = 0;
    for (size_t i = 0; i < N; ++i) sum += (c.b[int(i)] - c.a[int(i)]) * (c.b[int(i)] - c.a[int(i)]);
    return std::sqrt(sum);
}

// Indexed by the number of floats minus one. update() also compares against the address of the
// first entry to recognise a scalar.
constexpr TweenOps kValueOps[4] = {
    {&startValue<1>, &measureValue<1>, &applyValue<1>},
    {&startValue<2>, &measureValue<2>, &applyValue<2>},
    {&startValue<3>, &measureValue<3>, &applyValue<3>},
    {&startValue<4>, &measureValue<4>, &applyValue<4>},
};

void applyNothing(TweenHot&, TweenCold&, Object*, float) {}
// startTween() tests start and measure for null, but apply is called without a test, so a kind
// with nothing to place still needs a function there.
constexpr TweenOps kCallOps = {nullptr, nullptr, &applyNothing};
constexpr TweenOps kSequenceOps = {nullptr, nullptr, &applyNothing};

float clampf(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// Transform tweens write objects spread over the heap: asking for a target's line a few tweens
// ahead hides most of the wait for it. The address is handed back to the loop, which asks: a
// helper that only prefetched would count as free of effects, and its call be left out. With
// fewer tweens than kPrefetchFrom (a level runs tens) their targets stay in the caches, and
// asking would only add a quarter to the instructions of a move.
constexpr size_t kPrefetchAhead = 8;
constexpr size_t kPrefetchFrom = 4096;
// A tween of many loops folds its elapsed time into whole loops once it is this many loops in.
constexpr float kFoldFromLoops = 3;

inline const void* targetLine(const TweenHot& h) {
    if (!h.target || !h.ops->movesTransform) return nullptr;
    Object* target = Object::lookup(h.target);
    return target ? &transformOf(target) : nullptr;
}

// The simplest curves avoid a call here. They have to agree with evaluateEase(), which seek() uses
// for the same tweens, or a target would jump when a tween changes from one route to the other.
inline float easeInline(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InQuad:
            return t * t;
        default:
            return evaluateEase(ease, t);
    }
}
}  // namespace

Tweens::Tweens() : _previous(gCurrent) {
    gCurrent = this;
}

Tweens::~Tweens() {
    if (gCurrent == this) gCurrent = _previous;
}

Tweens* Tweens::current() {
    return gCurrent;
}

uint32_t Tweens::acquire(const TweenOps* ops, float duration) {
    // Freeing retired slots may save a new chunk. While the runner is busy this does nothing, and
    // a chunk is added instead.
    if (_free.empty() && !_retired.empty()) collect();
    if (_free.empty()) {
        uint32_t base = uint32_t(_chunks.size()) * kChunkSize;
        _chunks.push_back(std::make_unique<Chunk>());
        _free.reserve(_free.size() + kChunkSize);
        // Pushed from the highest down, so slots are handed out from the lowest index up.
        for (uint32_t i = kChunkSize; i-- > 0;) _free.push_back(base + i);
    }
    uint32_t slot = _free.back();
    _free.pop_back();
    TweenHot& h = hot(slot);
    h.elapsed = 0;
    h.duration = duration;
    h.loops = 1;
    h.flags = kAutoKill;
    h.ease = kDefaultEase;
    h.loopType = LoopType::Restart;
    h.ops = ops;
    h.target = {};
    h.value = {};
    // Callbacks, getter, points and items are not reset here because release() emptied them. The
    // generation stays too, as it was raised when the slot was freed.
    TweenCold& c = cold(slot);
    c.a = c.b = Vec4(0);
    c.p0 = c.p1 = 0;
    c.delay = 0;
    c.id = {};
    c.targetKey = {};
    c.lastItemStart = 0;
    c.sequencePosition = 0;
    c.sequenceLoop = -1;
    c.foldedLoops = 0;
    c.sequenceFresh = true;
    std::fill(std::begin(c.params), std::end(c.params), 0.f);
    // Appending means that a tween made by a callback during an update is still reached in that
    // same pass, since the loop reads the size again each time.
    _active.push_back(slot);
    return slot;
}

void Tweens::release(uint32_t slot) {
    TweenHot& h = hot(slot);
    TweenCold& c = cold(slot);
    // A sequence owns its children's slots: they have left _active and are not queued themselves,
    // so they are freed here. A child is stored as slot + 1, with 0 marking a callback.
    for (auto& item : c.items)
        if (item.child) release(item.child - 1);
    c.items.clear();
    c.points.clear();
    c.completeCallback.reset();
    c.updateCallback.reset();
    c.killCallback.reset();
    c.getter.reset();
    h.value.setter.reset();
    h.flags = kDead;
    // A new generation makes old handles to this slot fail to resolve. 0 is skipped because it is
    // the value an empty handle carries.
    if (++c.generation == 0) c.generation = 1;
    _free.push_back(slot);
}

// Marks a tween gone at once; its slot is reused only after collect(), when nothing refers to it.
void Tweens::retire(uint32_t slot, bool callbacks) {
    TweenHot& h = hot(slot);
    if (h.flags & kDead) return;
    // Set before the callbacks run, so a kill callback that kills its own tween is turned away by
    // the test above.
    h.flags |= kDead;
    TweenCold& c = cold(slot);
    if (callbacks) {
        // Children's kill callbacks come before the sequence's own.
        for (size_t i = 0; i < c.items.size(); ++i)
            if (uint32_t child = c.items[i].child) fire(cold(child - 1).killCallback, true);
        fire(c.killCallback, true);
    }
    if (!(h.flags & kNested)) {
        _retired.push_back(slot);
        _activeDirty = true;
    }
}

void Tweens::collect() {
    // _busy counts the updates, walks and callbacks under way. Freeing a slot now could let it be
    // reused while a caller further up still holds a reference to it.
    if (_busy > 0) return;
    if (_activeDirty) {
        // Nested tweens leave the list as well: their sequence drives them from then on.
        std::erase_if(_active, [this](uint32_t s) { return (hot(s).flags & (kDead | kNested)) != 0; });
        _activeDirty = false;
    }
    for (uint32_t slot : _retired) release(slot);
    _retired.clear();
}

void Tweens::fire(TweenCallback& callback, bool once) {
    if (!callback) return;
    // Keeps the slot, and with it the callback being run, from being released when the callback
    // kills its own tween.
    ++_busy;
    if (once) {
        // Moved out first: the callback may set a new callback on its own tween.
        TweenCallback local = std::move(callback);
        local();
        // Put back unless a new one was set, so the callback can fire again after a restart.
        if (!callback) callback = std::move(local);
    } else {
        callback();
    }
    --_busy;
}

uint32_t Tweens::makeValue(size_t size, const float* end, float duration) {
    // The size has to be 1 to 4, as it picks the ops entry directly.
    uint32_t slot = acquire(&kValueOps[size - 1], duration);
    if (size == 1)
        hot(slot).value.to = end[0];
    else
        for (size_t i = 0; i < size; ++i) cold(slot).b[int(i)] = end[i];
    return slot;
}

TweenHandle Tweens::delayedCall(float seconds, TweenCallback callback, TimeMode mode) {
    // The wait is the tween's duration and the callback its completion, so a time of 0 or less
    // fires on the next update.
    uint32_t slot = acquire(&kCallOps, seconds);
    hot(slot).ease = Ease::Linear;
    if (mode == TimeMode::Real) hot(slot).flags |= kRealTime;
    cold(slot).completeCallback = std::move(callback);
    return handleOf(slot);
}

Sequence Tweens::sequence() {
    // The timeline starts with no length and grows as items are added. Linear ease lets it run at
    // an even pace unless another is set.
    uint32_t slot = acquire(&kSequenceOps, 0);
    hot(slot).ease = Ease::Linear;
    hot(slot).flags |= kSequence;
    return Sequence(this, slot, cold(slot).generation);
}

void Tweens::update(float scaledDelta, float realDelta) {
    ++_busy;
    // Chunks never move while the runner lives, so the current one stays valid across calls.
    uint32_t chunk = ~0u;
    TweenHot* chunkHot = nullptr;
    const size_t prefetchEnd = _active.size() >= kPrefetchFrom ? _active.size() : 0;
    for (size_t i = 0; i < _active.size(); ++i) {
        uint32_t slot = _active[i];
        if (i + kPrefetchAhead < prefetchEnd)
            if (const void* line = targetLine(hot(_active[i + kPrefetchAhead]))) __builtin_prefetch(line, 1);
        if ((slot >> kChunkShift) != chunk) {
            chunk = slot >> kChunkShift;
            chunkHot = _chunks[chunk]->hot.get();
        }
        TweenHot& h = chunkHot[slot & (kChunkSize - 1)];
        uint16_t flags = h.flags;
        if (flags & (kSkipped | kNested)) continue;
        float delta = (flags & kRealTime) ? realDelta : scaledDelta;
        float elapsed = h.elapsed + delta;
        // The common case inline: a started plain tween inside its first loop whose target, if
        // it has one, is alive.
        if ((flags & (kStarted | kSequence | kHasUpdate)) == kStarted && elapsed >= 0 && elapsed < h.duration) {
            Object* target = h.target ? Object::lookup(h.target) : nullptr;
            if (!h.target || target) {
                // Stored only once the inline path is certain. A tween whose target is gone falls
                // through with its old time, because advance() adds the delta itself.
                h.elapsed = elapsed;
                float t = easeInline(h.ease, elapsed / h.duration);
                // A scalar without a target is the cheapest case and skips the call through its
                // ops.
                if (!target && h.ops == &kValueOps[0]) {
                    float v = h.value.from + (h.value.to - h.value.from) * t;
                    h.value.setter(nullptr, &v);
                    continue;
                }
                switch (h.ops->inlineApply) {
                    case InlineApply::Move: applyMoveTo(h, transformOf(target), t); break;
                    case InlineApply::Jump: applyJumpTo(h, transformOf(target), t); break;
                    case InlineApply::Scale: applyScaleTo(h, transformOf(target), t); break;
                    case InlineApply::Slerp: applySlerpTo(h, cold(slot), transformOf(target), t); break;
                    case InlineApply::Euler: applyEulerTo(h, cold(slot), transformOf(target), t); break;
                    case InlineApply::WorldAxisAdd: applyAxisAddTo<false>(h, cold(slot), transformOf(target), t); break;
                    case InlineApply::OwnAxisAdd: applyAxisAddTo<true>(h, cold(slot), transformOf(target), t); break;
                    case InlineApply::None: h.ops->apply(h, cold(slot), target, t); break;
                }
                continue;
            }
        }
        // Left for this route are tweens that are waiting, starting, ending or past their first
        // loop, sequences, those with an update callback, and those whose target is gone.
        advance(slot, delta);
    }
    --_busy;
    collect();
}

void Tweens::advance(uint32_t slot, float delta) {
    TweenHot& h = hot(slot);
    h.elapsed += delta;
    if (h.elapsed < 0) return;
    // A float summed over hours of loops loses the frame's time to rounding (an endless one
    // second loop runs a few tenths of a percent slow after four hours, and stops at last): all
    // but the last one or two loops are kept as a count. What stays is at least one loop, so the
    // update's first-loop path never takes a folded tween.
    if (h.loops != 1 && h.duration > 0 && h.elapsed >= kFoldFromLoops * h.duration) {
        TweenCold& c = cold(slot);
        // The cap keeps the conversion to a 32-bit integer in range.
        const double whole = std::min(std::floor(double(h.elapsed) / double(h.duration)), 1e9);
        // One loop is held back and the rest rounded down to an even count. With a duration of 1,
        // an elapsed time of 7.25 folds 6 loops and keeps 1.25, while 6.5 folds 4 and keeps 2.5.
        const int32_t n = (int32_t(whole) - 1) & ~int32_t(1);
        c.foldedLoops += n;
        h.elapsed = float(double(h.elapsed) - double(n) * double(h.duration));
    }
    bool finished = seek(slot, h.elapsed);
    // seek() retires a tween whose target is gone, and a sequence may be killed by its own
    // callbacks; neither gets an update callback.
    if (h.flags & kDead) return;
    if (h.flags & kHasUpdate) fire(cold(slot).updateCallback, false);
    // The flags are read again because the update callback may have killed or completed the tween.
    if (finished && !(h.flags & (kDead | kCompleted))) finish(slot);
}

bool Tweens::startTween(uint32_t slot, Object* target) {
    TweenHot& h = hot(slot);
    // On false the tween stays unstarted and the caller retires it.
    if (h.ops->start && !h.ops->start(h, cold(slot), target, _random)) return false;
    h.flags |= kStarted;
    if ((h.flags & kSpeedBased) && h.ops->measure) {
        float speed = h.duration;
        // The measure needs the ends that start has just set. A change of 10 at a speed of 4 lasts
        // 2.5 seconds; a speed of 0 or less gives no duration, so the tween finishes at once.
        h.duration = speed > 0 ? h.ops->measure(h, cold(slot)) / speed : 0;
    }
    return true;
}

// Places a tween at a given time without storing that time, and returns true when its last loop
// has ended. Sequences use this to drive children, whose time comes from the timeline.
bool Tweens::seek(uint32_t slot, float elapsed) {
    TweenHot& h = hot(slot);
    Object* target = nullptr;
    if (h.target) {
        target = Object::lookup(h.target);
        if (!target) {
            // Quietly: a nested tween only stops moving; its sequence runs on.
            if (h.flags & kNested) return false;
            retire(slot, false);
            return false;
        }
    }
    if (!(h.flags & kStarted) && !startTween(slot, target)) {
        if (!(h.flags & kNested)) retire(slot, false);
        return false;
    }
    // Read only after the start, which may have turned a speed into seconds.
    float d = h.duration;
    const int32_t folded = cold(slot).foldedLoops;
    bool finished;
    int loop;
    float local;
    // The time counts from the folded loops: with 10 loops of 2 seconds and 6 folded, the end is
    // at 8. Without a duration even an endless tween finishes, placed at progress 1.
    if (d <= 0 || (h.loops >= 0 && elapsed >= d * float(h.loops - folded))) {
        finished = true;
        loop = std::max(h.loops, 1) - 1;
        local = d;
    } else {
        finished = false;
        float loops = std::floor(elapsed / d);
        // Held below the integer limit, since a tiny duration can give a huge loop count. With a
        // duration of 2, an elapsed time of 5 is loop 2 with 1 second into it.
        int inFold = loops < 2e9f ? int(loops) : 2000000000;
        local = elapsed - float(inFold) * d;
        loop = int(std::min<int64_t>(int64_t(folded) + inFold, 2000000000));
    }
    if (h.flags & kSequence) {
        moveSequence(slot, loop, local);
        return finished;
    }
    float t = d > 0 ? local / d : 1.f;
    // Odd loops run backwards, so a yoyo of two loops ends at progress 0, back where it began.
    if (h.loopType == LoopType::Yoyo && (loop & 1)) t = 1 - t;
    h.ops->apply(h, cold(slot), target, evaluateEase(h.ease, t));
    return finished;
}

// Carries a sequence from its last loop and position to the given ones, one loop at a time, so
// that callbacks and completions in the loops between still fire. When many loops are left out,
// their number is even, which keeps a yoyo's direction: going from loop 0 to 21 resumes at 14.
void Tweens::moveSequence(uint32_t slot, int loop, float local) {
    TweenHot& h = hot(slot);
    TweenCold& c = cold(slot);
    float d = h.duration;
    // Turns a time within a loop into a place on the timeline, with direction and ease applied, so
    // children follow the eased time.
    auto position = [&](int l, float at) {
        float t = d > 0 ? at / d : 1.f;
        if (h.loopType == LoopType::Yoyo && (l & 1)) t = 1 - t;
        return evaluateEase(h.ease, t) * d;
    };
    // A negative loop means the timeline has not been driven since creation or the last restart.
    if (c.sequenceLoop < 0) {
        c.sequenceLoop = 0;
        c.sequencePosition = 0;
        c.sequenceFresh = true;
    }
    // A frame longer than many loops plays only the last few of them.
    if (loop - c.sequenceLoop > 8) c.sequenceLoop = loop - 8 + ((loop - c.sequenceLoop) & 1);
    while (c.sequenceLoop < loop) {
        float end = position(c.sequenceLoop, d);
        driveSequence(slot, c.sequencePosition, end, false);
        // A callback on the way may have killed the sequence.
        if (h.flags & kDead) return;
        ++c.sequenceLoop;
        if (h.loopType == LoopType::Restart) {
            // Children go back to their start values without callbacks before the next loop, and
            // the fresh mark lets callbacks at time 0 fire again. A yoyo instead carries on from
            // where it stands.
            driveSequence(slot, end, 0, true);
            c.sequencePosition = 0;
            c.sequenceFresh = true;
        } else {
            c.sequencePosition = end;
        }
    }
    float to = position(loop, local);
    driveSequence(slot, c.sequencePosition, to, false);
    c.sequencePosition = to;
}

// Moves a sequence's timeline from one position to another: children whose place changed are
// sought there (in reverse order when going back, so the earliest start values win), and
// callbacks passed on the way fire.
void Tweens::driveSequence(uint32_t slot, float from, float to, bool silent) {
    TweenCold& c = cold(slot);
    bool forward = to >= from;
    // The crossing test leaves out the position moved from, so a callback at the very start of a
    // pass would never fire without this mark.
    bool fresh = c.sequenceFresh && forward;
    if (forward) c.sequenceFresh = false;
    size_t n = c.items.size();
    for (size_t k = 0; k < n; ++k) {
        // The reference stays valid across callbacks, because a sequence that has started takes no
        // more items.
        SequenceItem& item = c.items[forward ? k : n - 1 - k];
        if (!item.child) {
            // The end of a move counts and its beginning does not, so a callback at 1 fires once
            // when one frame goes from 0 to 1 and the next from 1 to 2. Going back follows the
            // same rule.
            bool crossed = forward ? (from < item.start && item.start <= to) || (fresh && item.start == from)
                                   : (to <= item.start && item.start < from);
            if (crossed && !silent) {
                fire(item.callback, false);
                if (hot(slot).flags & kDead) return;
            }
            continue;
        }
        // A child not reached yet is left alone, so it does not read its start values too early.
        if (item.last < 0 && to < item.start) continue;
        // A child starting at 2 with length 3 is held at 3 when the timeline is at 6, and then
        // skipped while that place stays the same.
        float local = clampf(to - item.start, 0, item.length);
        if (local == item.last) continue;
        float previous = item.last;
        item.last = local;
        uint32_t child = item.child - 1;
        TweenHot& ch = hot(child);
        float childElapsed = local - cold(child).delay;
        // The timeline is inside the child's own delay. A child that had started is put back to
        // its beginning; one that had not keeps waiting.
        if (childElapsed < 0) {
            if (ch.flags & kStarted) seek(child, 0);
            continue;
        }
        bool done = seek(child, childElapsed);
        if (silent) continue;
        if (ch.flags & kHasUpdate) fire(cold(child).updateCallback, false);
        // Fires on arrival at the end, and again in a later pass that brings the child there after
        // a rewind.
        if (done && previous < item.length) fire(cold(child).completeCallback, true);
        if (hot(slot).flags & kDead) return;
    }
}

void Tweens::finish(uint32_t slot) {
    TweenHot& h = hot(slot);
    // Set before the callback so that a restart from inside it, which clears the flag, keeps the
    // tween from being retired below.
    h.flags |= kCompleted;
    fire(cold(slot).completeCallback, true);
    // The callback may have restarted or killed it.
    if ((h.flags & kCompleted) && (h.flags & kAutoKill)) retire(slot, true);
}

void Tweens::completeSlot(uint32_t slot) {
    TweenHot& h = hot(slot);
    if (h.flags & (kDead | kCompleted | kNested)) return;
    ++_busy;
    // A tween completed during its delay still has to start, as its ends are not known before
    // that.
    if (!(h.flags & kStarted)) {
        bool dead = false;
        Object* target = h.target ? Object::lookup(h.target) : nullptr;
        if (h.target && !target) dead = true;
        if (dead || !startTween(slot, target)) {
            retire(slot, false);
            --_busy;
            return;
        }
    }
    float d = h.duration;
    const int32_t folded = cold(slot).foldedLoops;
    // An endless tween ends with the loop under way: with a duration of 2, nothing folded and 5
    // seconds elapsed, the count becomes 3 and the end lies at 6.
    if (h.loops < 0) h.loops = d > 0 ? folded + int(std::floor(std::max(h.elapsed, 0.f) / d)) + 1 : 1;
    float total = d * float(std::max(h.loops, 1) - folded);
    h.elapsed = total;
    seek(slot, total);
    if (!(h.flags & kDead)) {
        if (h.flags & kHasUpdate) fire(cold(slot).updateCallback, false);
        if (!(h.flags & (kDead | kCompleted))) finish(slot);
    }
    --_busy;
}

void Tweens::killSlot(uint32_t slot, Complete complete) {
    TweenHot& h = hot(slot);
    if (h.flags & (kDead | kNested)) return;
    if (complete == Complete::Yes) completeSlot(slot);
    // Does nothing if completing has already retired the tween. With auto-kill off this is what
    // removes it.
    retire(slot, true);
}

void Tweens::restartSlot(uint32_t slot, bool paused) {
    TweenHot& h = hot(slot);
    if (h.flags & (kDead | kNested)) return;
    TweenCold& c = cold(slot);
    // A tween that never started has changed nothing, so there is nothing to put back.
    if (h.flags & kStarted) {
        ++_busy;
        if (h.flags & kSequence) {
            driveSequence(slot, c.sequencePosition, 0, true);
            c.sequenceLoop = -1;
        } else {
            Object* target = h.target ? Object::lookup(h.target) : nullptr;
            // Progress 0 puts the target back at the recorded start. kStarted stays set, so start
            // values are not read again and a relative end is not shifted twice.
            if (!h.target || target) h.ops->apply(h, c, target, evaluateEase(h.ease, 0));
        }
        --_busy;
    }
    h.elapsed = -c.delay;
    c.foldedLoops = 0;
    h.flags &= uint16_t(~(kCompleted | kPaused));
    if (paused) h.flags |= kPaused;
}

// Calls f on each live, top-level tween the id matches and returns how many there were. An empty
// id is turned away because it would equal the id of tweens that were given none. Slots stay in
// place during the walk even when f kills tweens.
template <class F>
int Tweens::forMatching(const TweenId& id, F&& f) {
    int n = 0;
    if (id) {
        ++_busy;
        for (size_t i = 0; i < _active.size(); ++i) {
            uint32_t slot = _active[i];
            if (hot(slot).flags & (kDead | kNested)) continue;
            const TweenCold& c = cold(slot);
            if (c.id == id || c.targetKey == id) {
                f(slot);
                ++n;
            }
        }
        --_busy;
    }
    collect();
    return n;
}

int Tweens::kill(const TweenId& id, Complete complete) {
    return forMatching(id, [&](uint32_t s) { killSlot(s, complete); });
}
int Tweens::complete(const TweenId& id) {
    return forMatching(id, [&](uint32_t s) { completeSlot(s); });
}
int Tweens::pause(const TweenId& id) {
    return forMatching(id, [&](uint32_t s) { hot(s).flags |= kPaused; });
}
int Tweens::play(const TweenId& id) {
    return forMatching(id, [&](uint32_t s) { hot(s).flags &= uint16_t(~kPaused); });
}
int Tweens::restart(const TweenId& id) {
    return forMatching(id, [&](uint32_t s) { restartSlot(s, false); });
}
int Tweens::rewind(const TweenId& id) {
    return forMatching(id, [&](uint32_t s) { restartSlot(s, true); });
}

int Tweens::killAll(Complete complete) {
    int n = 0;
    ++_busy;
    // Tweens that callbacks create during the walk land at the end of the list, so they are killed
    // and counted too.
    for (size_t i = 0; i < _active.size(); ++i) {
        uint32_t slot = _active[i];
        if (hot(slot).flags & (kDead | kNested)) continue;
        killSlot(slot, complete);
        ++n;
    }
    --_busy;
    collect();
    return n;
}

bool Tweens::isTweening(const TweenId& id) const {
    if (!id) return false;
    for (uint32_t slot : _active) {
        // Paused and completed tweens do not count here, though activeCount() includes them.
        if (hot(slot).flags & (kSkipped | kNested)) continue;
        const TweenCold& c = cold(slot);
        if (c.id == id || c.targetKey == id) return true;
    }
    return false;
}

int Tweens::activeCount() const {
    int n = 0;
    for (uint32_t slot : _active)
        if (!(hot(slot).flags & (kDead | kNested))) ++n;
    return n;
}

TweenHot* Tweens::resolve(const TweenHandle& handle) {
    // The index is checked before the slot is read, as it may lie beyond the chunks that exist.
    if (handle._runner != this || (handle._index >> kChunkShift) >= _chunks.size()) return nullptr;
    // A mismatch means the slot was freed, and perhaps reused, since the handle was made.
    if (cold(handle._index).generation != handle._generation) return nullptr;
    TweenHot& h = hot(handle._index);
    return (h.flags & kDead) ? nullptr : &h;
}

const TweenHot* Tweens::resolve(const TweenHandle& handle) const {
    return const_cast<Tweens*>(this)->resolve(handle);
}

void Tweens::addToSequence(Sequence& s, float time, TweenHandle tween, bool join) {
    TweenHot* sh = resolve(s);
    TweenHot* th = resolve(tween);
    if (!sh || !th || s._index == tween._index) return;
    if (sh->flags & kStarted) {
        log::warning("A sequence takes no more tweens once it has started");
        return;
    }
    if (th->flags & kNested) {
        log::warning("A tween can belong to one sequence only");
        return;
    }
    if (th->flags & kSpeedBased) {
        log::warning("A speed-based tween cannot be part of a sequence; its speed is taken as its duration");
        th->flags &= uint16_t(~kSpeedBased);
    }
    if (th->loops < 0) {
        log::warning("An endless tween cannot be part of a sequence; it plays once");
        th->loops = 1;
    }
    TweenCold& sc = cold(s._index);
    TweenCold& tc = cold(tween._index);
    // A delay of 1 and three loops of 2 seconds give 7. The length is taken once, here, so later
    // changes to the child's loops or duration do not alter it.
    float length = tc.delay + std::max(th->duration, 0.f) * float(std::max(th->loops, 1));
    float start = join ? sc.lastItemStart : std::max(time, 0.f);
    // From now on the update passes over the tween, even before collect() drops it from the active
    // list.
    th->flags |= kNested;
    _activeDirty = true;
    SequenceItem item;
    item.start = start;
    item.length = length;
    item.child = tween._index + 1;
    sc.items.push_back(std::move(item));
    sc.lastItemStart = start;
    // The timeline only grows: an item of length 7 at 4 stretches it to 11, while one that fits
    // inside changes nothing.
    sh->duration = std::max(sh->duration, start + length);
    collect();
}

void Tweens::addCallbackToSequence(Sequence& s, float time, TweenCallback callback) {
    TweenHot* sh = resolve(s);
    if (!sh) return;
    if (sh->flags & kStarted) {
        log::warning("A sequence takes no more callbacks once it has started");
        return;
    }
    TweenCold& sc = cold(s._index);
    SequenceItem item;
    item.start = std::max(time, 0.f);
    item.callback = std::move(callback);
    sc.items.push_back(std::move(item));
    sc.lastItemStart = std::max(time, 0.f);
    // A callback placed beyond the end stretches the timeline, or it would not be reached.
    sh->duration = std::max(sh->duration, std::max(time, 0.f));
}

}  // namespace engine
