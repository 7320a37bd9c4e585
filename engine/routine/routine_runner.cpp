/*
 * Keeps started routines in a list and resumes each one when its recorded wait is over. Starting
 * and both frame passes go through resumeEntry, which may nest when a routine starts another, so
 * the current runner, the depth and the stack of running indices are restored on the way out.
 * Entries are addressed by index, and stopped ones stay in place until compact removes them at
 * depth 0.
 */
#include "engine/routine/routine_runner.h"

#include <algorithm>

namespace engine {
namespace {
thread_local RoutineRunner* tCurrent = nullptr;

// Restores the earlier runner instead of null, so nested resumes, even of different runners,
// unwind correctly.
struct CurrentScope {
    RoutineRunner* previous;
    explicit CurrentScope(RoutineRunner* r) : previous(tCurrent) { tCurrent = r; }
    ~CurrentScope() { tCurrent = previous; }
};
}  // namespace

RoutineRunner* RoutineRunner::current() {
    return tCurrent;
}

RoutineRunner::~RoutineRunner() {
    for (auto& e : _entries)
        if (e.handle) e.handle.destroy();
}

RoutineHandle RoutineRunner::start(Routine routine, uint64_t owner) {
    if (!routine.valid()) return {};
    return RoutineHandle{startChild(routine.release(), owner)};
}

uint32_t RoutineRunner::startChild(Routine::Handle handle, uint64_t owner) {
    uint32_t id = _nextId++;
    // Id 0 means no routine, so the counter skips it when it wraps.
    if (_nextId == 0) _nextId = 1;
    _entries.push_back(Entry{id, owner, handle});
    resumeEntry(_entries.size() - 1);
    // A routine that ended during its first run has no id to wait for, so 0 is returned.
    return isRunning(RoutineHandle{id}) ? id : 0;
}

void RoutineRunner::resumeEntry(size_t index) {
    CurrentScope scope(this);
    Routine::Handle h = _entries[index].handle;
    h.promise().wait = RoutineWait::None;
    // Drops the finished condition and whatever it captured before the routine goes on.
    h.promise().condition = nullptr;
    _entries[index].running = true;
    _runningStack.push_back(index);
    ++_depth;
    h.resume();
    --_depth;
    _runningStack.pop_back();
    // The vector may have grown while the routine ran: look the entry up again.
    Entry& e = _entries[index];
    e.running = false;
    // Covers both a routine that returned and one that was stopped while it ran; only now is its
    // frame suspended and fit to destroy.
    if (e.stopped || h.done()) destroyEntry(e);
}

uint64_t RoutineRunner::ownerOfRunning() const {
    return _runningStack.empty() ? 0 : _entries[_runningStack.back()].owner;
}

// A running coroutine's frame must not be destroyed, so it is only marked here and resumeEntry
// finishes the job. The mark alone already hides it from find and the counts.
void RoutineRunner::destroyEntry(Entry& e) {
    if (e.running) {
        e.stopped = true;
        return;
    }
    if (e.handle) e.handle.destroy();
    e.handle = {};
    e.stopped = true;
    _dirty = true;
}

RoutineRunner::Entry* RoutineRunner::find(uint32_t id) {
    for (auto& e : _entries)
        if (e.id == id && !e.stopped) return &e;
    return nullptr;
}

const RoutineRunner::Entry* RoutineRunner::find(uint32_t id) const {
    for (auto& e : _entries)
        if (e.id == id && !e.stopped) return &e;
    return nullptr;
}

void RoutineRunner::stop(RoutineHandle routine) {
    if (Entry* e = find(routine.id)) destroyEntry(*e);
    // Inside a routine this is skipped, and the pass that resumed it compacts later.
    if (_depth == 0) compact();
}

void RoutineRunner::stopOwnedBy(uint64_t owner) {
    for (size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].owner == owner && !_entries[i].stopped) destroyEntry(_entries[i]);
    if (_depth == 0) compact();
}

void RoutineRunner::stopAll() {
    for (size_t i = 0; i < _entries.size(); ++i)
        if (!_entries[i].stopped) destroyEntry(_entries[i]);
    if (_depth == 0) compact();
}

bool RoutineRunner::isRunning(RoutineHandle routine) const {
    return routine.id != 0 && find(routine.id);
}

int RoutineRunner::countOwnedBy(uint64_t owner) const {
    return int(std::count_if(_entries.begin(), _entries.end(),
                             [&](const Entry& e) { return e.owner == owner && !e.stopped; }));
}

int RoutineRunner::count() const {
    return int(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.stopped; }));
}

bool RoutineRunner::ready(const Routine::promise_type& p, bool endOfFramePhase) const {
    if (endOfFramePhase) return p.wait == RoutineWait::EndOfFrame;
    // A wait begun in frame 7 is refused while the count is 7 and considered from 8 on. Waiting
    // for a routine is exempt, so the waiter can resume in the same pass if the other one ended
    // earlier in it.
    if (p.waitFrame >= _time.frameCount && p.wait != RoutineWait::Routine) return false;
    switch (p.wait) {
        case RoutineWait::None:
            return true;
        case RoutineWait::NextFrame:
            return true;
        case RoutineWait::Seconds:
            return _time.time >= p.waitUntil;
        case RoutineWait::RealSeconds:
            return _time.realTime >= p.waitUntil;
        case RoutineWait::Until:
            // The condition is called once per pass until it returns true.
            return !p.condition || p.condition();
        case RoutineWait::EndOfFrame:
            return false;
        case RoutineWait::Routine:
            return !isRunning(RoutineHandle{p.waitRoutine});
    }
    return false;
}

void RoutineRunner::resumeWaiting() {
    // Routines started during this pass have already run up to their first wait.
    size_t n = _entries.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = _entries[i];
        // A destroyed entry has an empty handle, so its promise must not be touched.
        if (e.stopped || e.running) continue;
        if (ready(e.handle.promise(), false)) resumeEntry(i);
    }
    compact();
}

void RoutineRunner::resumeEndOfFrame() {
    // The count is taken up front, so a routine started during this pass that waits for the end of
    // a frame is left for the next pass.
    size_t n = _entries.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = _entries[i];
        if (e.stopped || e.running) continue;
        if (ready(e.handle.promise(), true)) resumeEntry(i);
    }
    compact();
}

void RoutineRunner::compact() {
    // Removing entries shifts indices, which running routines still hold in the stack and in
    // resumeEntry.
    if (!_dirty || _depth > 0) return;
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.stopped; }),
                   _entries.end());
    _dirty = false;
}

}  // namespace engine
