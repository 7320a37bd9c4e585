#pragma once
// Waiting routines: C++20 coroutines that run across frames.
//
//   Routine blink(Light& l) {
//       while (true) { l.toggle(); co_await seconds(0.5f); }
//   }
//   component.startRoutine(blink(light));
//
// A routine runs at once up to its first wait. Waits resume in the frame loop's routine
// phase of a later frame (nextFrame, seconds, realSeconds, until, another routine) or in the
// end-of-frame phase (endOfFrame). Awaiting a Routine value starts it as a child with the
// same owner and resumes when it has finished. A routine must not capture references to
// temporaries: its frame outlives the call that made it.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class RoutineRunner;

enum class RoutineWait : uint8_t { None, NextFrame, Seconds, RealSeconds, Until, EndOfFrame, Routine };

struct RoutineHandle {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        int64_t waitFrame = 0;  // frame the wait began in
        double waitUntil = 0;   // target time for Seconds and RealSeconds
        uint32_t waitRoutine = 0;
        std::function<bool()> condition;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return bool(_handle); }
    Handle release() { return std::exchange(_handle, {}); }

    // Awaiting a routine runs it as a child and resumes once it is done.
    bool await_ready() const noexcept { return !_handle; }
    bool await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : _handle(h) {}
    Handle _handle;
};

// The wait objects. Each is awaited with co_await inside a Routine.
struct RoutineAwaiter {
    RoutineWait kind;
    float amount = 0;
    std::function<bool()> condition;
    uint32_t routine = 0;

    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

inline RoutineAwaiter nextFrame() {
    return {RoutineWait::NextFrame};
}
inline RoutineAwaiter seconds(float s) {
    return {RoutineWait::Seconds, s};
}  // scaled game time
inline RoutineAwaiter realSeconds(float s) {
    return {RoutineWait::RealSeconds, s};
}  // unscaled time
inline RoutineAwaiter until(std::function<bool()> pred) {
    return {RoutineWait::Until, 0, std::move(pred)};
}
inline RoutineAwaiter endOfFrame() {
    return {RoutineWait::EndOfFrame};
}
// Waits for a routine started elsewhere; resumes at once if it is not running.
inline RoutineAwaiter waitFor(RoutineHandle other) {
    return {RoutineWait::Routine, 0, {}, other.id};
}

}  // namespace engine
