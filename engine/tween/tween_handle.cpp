/*
 * Turns calls on a handle into changes to its slot. The handle is resolved first, here or in the
 * runner, and a null result makes the call do nothing, so an empty or outdated handle can sit in a
 * chain. Settings write the slot's fields directly, while ending a tween goes through the runner
 * and then collect(), which frees the slot at once or, during an update or callback, later.
 * Sequence calls pass the current duration as the time when something is to go at the end.
 */
#include "engine/tween/tweens.h"

#include "engine/log/log.h"

namespace engine {
using namespace detail;

TweenHandle& TweenHandle::setEase(Ease ease) {
    if (auto* h = _runner ? _runner->resolve(*this) : nullptr) h->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::setLoops(int loops, LoopType type) {
    if (auto* h = _runner ? _runner->resolve(*this) : nullptr) {
        // Negative counts become -1 and 0 becomes 1, so the runner can take a negative value as
        // endless and any other as at least one loop.
        h->loops = loops < 0 ? -1 : std::max(loops, 1);
        h->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::setDelay(float seconds) {
    if (auto* h = _runner ? _runner->resolve(*this) : nullptr) {
        _runner->cold(_index).delay = seconds;
        // A delay is negative elapsed time: 2 seconds sets -2, and the tween starts on the update
        // that brings it to 0 or above. Calling this again during the wait begins the wait anew.
        // Once the tween has started, the stored delay is used only by a restart.
        if (!(h->flags & kStarted) && h->elapsed <= 0) h->elapsed = -seconds;
    }
    return *this;
}

TweenHandle& TweenHandle::setTimeMode(TimeMode mode) {
    if (auto* h = _runner ? _runner->resolve(*this) : nullptr) {
        if (mode == TimeMode::Real)
            h->flags |= kRealTime;
        else
            h->flags &= uint16_t(~kRealTime);
    }
    return *this;
}

TweenHandle& TweenHandle::setId(TweenId id) {
    if (_runner && _runner->resolve(*this)) _runner->cold(_index).id = id;
    return *this;
}

TweenHandle& TweenHandle::setTarget(const Object& target) {
    if (auto* h = _runner ? _runner->resolve(*this) : nullptr) {
        // Passing the object it already has is accepted and rewrites the key: a transform tween
        // given its own game object is from then on found by that object, not by the transform.
        if (h->target && h->target != target.id()) {
            log::warning("A tween that already has a target keeps it");
            return *this;
        }
        h->target = target.id();
        _runner->cold(_index).targetKey = TweenId(target);
    }
    return *this;
}

TweenHandle& TweenHandle::setRelative(bool relative) {
    if (auto* h = _runner ? _runner->resolve(*this) : nullptr) {
        if (relative)
            h->flags |= kRelative;
        else
            h->flags &= uint16_t(~kRelative);
    }
    return *this;
}

TweenHandle& TweenHandle::setSpeedBased(bool speedBased) {
    if (auto* h = _runner ? _runner->resolve(*this) : nullptr) {
        // After the start the duration has been turned from a speed into seconds, and a nested
        // tween's duration was already counted as time when it was added.
        if (h->flags & (kStarted | kNested)) return *this;
        if (speedBased)
            h->flags |= kSpeedBased;
        else
            h->flags &= uint16_t(~kSpeedBased);
    }
    return *this;
}

TweenHandle& TweenHandle::setAutoKill(bool autoKill) {
    if (auto* h = _runner ? _runner->resolve(*this) : nullptr) {
        if (autoKill)
            h->flags |= kAutoKill;
        else
            h->flags &= uint16_t(~kAutoKill);
    }
    return *this;
}

TweenHandle& TweenHandle::onComplete(TweenCallback callback) {
    if (_runner && _runner->resolve(*this)) _runner->cold(_index).completeCallback = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::onUpdate(TweenCallback callback) {
    if (auto* h = _runner ? _runner->resolve(*this) : nullptr) {
        // The flag mirrors whether a callback is set, so the update can decide from the hot line
        // alone. It has to be worked out before the callback is moved away.
        if (callback)
            h->flags |= kHasUpdate;
        else
            h->flags &= uint16_t(~kHasUpdate);
        _runner->cold(_index).updateCallback = std::move(callback);
    }
    return *this;
}

TweenHandle& TweenHandle::onKill(TweenCallback callback) {
    if (_runner && _runner->resolve(*this)) _runner->cold(_index).killCallback = std::move(callback);
    return *this;
}

bool TweenHandle::isActive() const {
    return _runner && _runner->resolve(*this);
}

bool TweenHandle::isPlaying() const {
    const TweenHot* h = _runner ? _runner->resolve(*this) : nullptr;
    // A tween still waiting out its delay counts as playing.
    return h && !(h->flags & (kPaused | kCompleted));
}

float TweenHandle::elapsed() const {
    const TweenHot* h = _runner ? _runner->resolve(*this) : nullptr;
    if (!h) return 0.f;
    // Loops folded out of the hot time are added back: 10 folded loops of 2 seconds with 3.5 left
    // read as 23.5.
    return float(double(_runner->cold(_index).foldedLoops) * double(h->duration) + double(h->elapsed));
}

float TweenHandle::duration() const {
    const TweenHot* h = _runner ? _runner->resolve(*this) : nullptr;
    return h ? h->duration : 0.f;
}

void TweenHandle::kill(Complete complete) {
    if (!_runner || !_runner->resolve(*this)) return;
    _runner->killSlot(_index, complete);
    _runner->collect();
}

void TweenHandle::complete() {
    if (!_runner || !_runner->resolve(*this)) return;
    _runner->completeSlot(_index);
    _runner->collect();
}

void TweenHandle::pause() {
    if (auto* h = _runner ? _runner->resolve(*this) : nullptr)
        if (!(h->flags & kNested)) h->flags |= kPaused;
}

void TweenHandle::play() {
    // Only the pause is lifted. A completed tween kept with auto-kill off stays at its end until
    // restart() clears kCompleted.
    if (auto* h = _runner ? _runner->resolve(*this) : nullptr) h->flags &= uint16_t(~kPaused);
}

void TweenHandle::restart() {
    if (_runner && _runner->resolve(*this)) _runner->restartSlot(_index, false);
}

void TweenHandle::rewind() {
    if (_runner && _runner->resolve(*this)) _runner->restartSlot(_index, true);
}

Sequence& Sequence::append(TweenHandle tween) {
    if (auto* h = _runner ? _runner->resolve(*this) : nullptr)
        _runner->addToSequence(*this, h->duration, tween, false);
    return *this;
}

Sequence& Sequence::insert(float time, TweenHandle tween) {
    if (_runner) _runner->addToSequence(*this, time, tween, false);
    return *this;
}

Sequence& Sequence::join(TweenHandle tween) {
    // The time of 0 is not used: with join set the runner takes the start of the last item.
    if (_runner) _runner->addToSequence(*this, 0, tween, true);
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (auto* h = _runner ? _runner->resolve(*this) : nullptr)
        if (!(h->flags & kStarted)) {
            // An interval adds no item, only time, and its start is noted for join(). With a
            // duration of 2, an interval of 1 makes it 3 and a tween joined next starts at 2.
            _runner->cold(_index).lastItemStart = h->duration;
            h->duration += std::max(seconds, 0.f);
        }
    return *this;
}

Sequence& Sequence::appendCallback(TweenCallback callback) {
    // A callback also counts as the last item, so a later join() starts at its time.
    if (auto* h = _runner ? _runner->resolve(*this) : nullptr)
        _runner->addCallbackToSequence(*this, h->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::insertCallback(float time, TweenCallback callback) {
    if (_runner) _runner->addCallbackToSequence(*this, time, std::move(callback));
    return *this;
}

}  // namespace engine
