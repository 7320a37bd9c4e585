/*
 * Connects the coroutine type to the runner that drives it. Each co_await records in the promise
 * what the routine waits for, and the runner reads that record to decide when to resume. Returning
 * false from await_suspend continues the routine without suspending it.
 */
#include "engine/routine/routine.h"

#include "engine/log/log.h"
#include "engine/routine/routine_runner.h"

#include <exception>

namespace engine {

// Swallowing the exception lets the coroutine reach its final suspend point, where the runner
// finds it done and destroys it.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log::error(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        log::error("Routine stopped by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

bool Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    RoutineRunner* runner = RoutineRunner::current();
    if (!runner) {
        log::error("A routine awaited another routine outside of a runner");
        return false;
    }
    // From release on, the runner owns the child's frame; the child runs to its first wait inside
    // this call.
    uint32_t child = runner->startChild(release(), runner->ownerOfRunning());
    if (child == 0) return false;  // finished at once
    auto& p = parent.promise();
    p.wait = RoutineWait::Routine;
    p.waitRoutine = child;
    return true;
}

bool RoutineAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    RoutineRunner* runner = RoutineRunner::current();
    auto& p = h.promise();
    p.wait = kind;
    // The runner compares this with its frame count to keep most waits from ending in the frame
    // they began.
    p.waitFrame = runner ? runner->_time.frameCount : 0;
    // At game time 10, seconds(0.5f) sets the target to 10.5.
    if (kind == RoutineWait::Seconds) p.waitUntil = (runner ? runner->_time.time : 0) + amount;
    if (kind == RoutineWait::RealSeconds) p.waitUntil = (runner ? runner->_time.realTime : 0) + amount;
    if (kind == RoutineWait::Until) {
        // A condition that already holds costs no frame.
        if (condition && condition()) return false;
        p.condition = std::move(condition);
    }
    if (kind == RoutineWait::Routine) {
        if (!runner || !runner->isRunning(RoutineHandle{routine})) return false;
        p.waitRoutine = routine;
    }
    return true;
}

}  // namespace engine
