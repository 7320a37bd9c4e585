#pragma once
// A checked reference to one tween or sequence of a Tweens runner, and its fluent settings:
//
//   tweens.scale(icon, Vec3(1.1f), 0.1f).setLoops(4, LoopType::Yoyo).setEase(Ease::InOutQuad).setId(icon);
//
// Settings may be changed at any time; loops, delay, speed and relative take effect when set
// before the tween starts (its first update after the delay). A handle reads as inactive once
// its tween has been killed or has completed and was let go; calls on it then do nothing.
// A handle must not outlive its runner. Tweens inside a sequence are driven by the sequence:
// control calls on them are ignored.

#include "engine/tween/ease.h"
#include "engine/tween/small_function.h"
#include "engine/tween/tween_id.h"

#include <cstdint>

namespace engine {

class Tweens;
class Object;

enum class TimeMode : uint8_t { Scaled, Real };  // game time, or time unaffected by the time scale
enum class LoopType : uint8_t { Restart, Yoyo };
enum class Complete : uint8_t { No, Yes };

// Callbacks keep their captures inline (no allocation): up to 56 bytes.
using TweenCallback = SmallFunction<void(), 56>;

class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle& setEase(Ease ease);
    TweenHandle& setLoops(int loops, LoopType type = LoopType::Restart);  // -1: endless
    TweenHandle& setDelay(float seconds);
    TweenHandle& setTimeMode(TimeMode mode);
    TweenHandle& setId(TweenId id);
    // The object whose life bounds the tween: once it is destroyed the tween stops quietly
    // (no callbacks). Transform, component and value tweens made with a target have one.
    TweenHandle& setTarget(const Object& target);
    TweenHandle& setRelative(bool relative = true);  // the end value is added to the start value
    // The duration argument is a speed instead: units (degrees for rotations) per second.
    TweenHandle& setSpeedBased(bool speedBased = true);
    // Off: a completed tween stays, paused at its end, until killed (for restart and rewind).
    TweenHandle& setAutoKill(bool autoKill);
    TweenHandle& onComplete(TweenCallback callback);  // once, when the last loop ends
    TweenHandle& onUpdate(TweenCallback callback);    // after every update that moved it
    TweenHandle& onKill(TweenCallback callback);      // once, when it goes away (also after completing)

    bool isActive() const;
    bool isPlaying() const;  // active, not paused and not completed
    float elapsed() const;   // seconds since the start, over every loop; negative during the delay
    float duration() const;  // of one loop

    void kill(Complete complete = Complete::No);
    void complete();  // jumps to the end, fires onComplete, then goes away unless auto-kill is off
    void pause();
    void play();
    void restart();  // back to the start values and the delay, playing
    void rewind();   // back to the start values, paused

    explicit operator bool() const { return isActive(); }
    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

protected:
    friend class Tweens;
    TweenHandle(Tweens* runner, uint32_t index, uint32_t generation)
        : _runner(runner), _index(index), _generation(generation) {}

    Tweens* _runner = nullptr;
    uint32_t _index = 0;
    uint32_t _generation = 0;
};

// A timeline of tweens, intervals and callbacks, itself a tween (loops, delay, ease, id).
// Items are added before the sequence starts (its first update); a tween added to a sequence
// is driven only by it. Within one update, items are reached in the order they were added.
class Sequence : public TweenHandle {
public:
    Sequence() = default;

    Sequence& append(TweenHandle tween);              // at the current end
    Sequence& insert(float time, TweenHandle tween);  // at a time; the end grows if needed
    Sequence& join(TweenHandle tween);                // at the start of the last item or interval added
    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(TweenCallback callback);
    Sequence& insertCallback(float time, TweenCallback callback);

    Sequence& setEase(Ease ease) { return self(TweenHandle::setEase(ease)); }
    Sequence& setLoops(int loops, LoopType type = LoopType::Restart) {
        return self(TweenHandle::setLoops(loops, type));
    }
    Sequence& setDelay(float seconds) { return self(TweenHandle::setDelay(seconds)); }
    Sequence& setTimeMode(TimeMode mode) { return self(TweenHandle::setTimeMode(mode)); }
    Sequence& setId(TweenId id) { return self(TweenHandle::setId(id)); }
    Sequence& setTarget(const Object& target) { return self(TweenHandle::setTarget(target)); }
    Sequence& setAutoKill(bool autoKill) { return self(TweenHandle::setAutoKill(autoKill)); }
    Sequence& onComplete(TweenCallback callback) {
        return self(TweenHandle::onComplete(std::move(callback)));
    }
    Sequence& onUpdate(TweenCallback callback) { return self(TweenHandle::onUpdate(std::move(callback))); }
    Sequence& onKill(TweenCallback callback) { return self(TweenHandle::onKill(std::move(callback))); }

private:
    friend class Tweens;
    using TweenHandle::TweenHandle;
    Sequence& self(TweenHandle&) { return *this; }
};

}  // namespace engine
