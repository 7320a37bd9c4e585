#pragma once
// Runs waiting routines. One runner serves a whole world; each routine carries the key of
// its owner (a component) so that everything an owner started can be stopped together.
// Stopping a routine destroys its frame; a routine that stops itself (or its owner) is
// destroyed as soon as it suspends or returns.

#include "engine/routine/routine.h"
#include "engine/time/time.h"

#include <vector>

namespace engine {

class RoutineRunner {
public:
    explicit RoutineRunner(const Time& time) : _time(time) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Starts a routine: it runs at once up to its first wait. Returns an empty handle when
    // the routine finished without waiting.
    RoutineHandle start(Routine routine, uint64_t owner = 0);
    void stop(RoutineHandle routine);
    void stopOwnedBy(uint64_t owner);
    void stopAll();
    bool isRunning(RoutineHandle routine) const;
    int countOwnedBy(uint64_t owner) const;
    int count() const;

    // The frame loop's two routine phases.
    void resumeWaiting();
    void resumeEndOfFrame();

    // The runner whose routine is running now (for awaits that start child routines).
    static RoutineRunner* current();

private:
    friend class Routine;
    friend struct RoutineAwaiter;
    struct Entry {
        uint32_t id;
        uint64_t owner;
        Routine::Handle handle;
        bool running = false;
        bool stopped = false;
    };

    uint32_t startChild(Routine::Handle handle, uint64_t owner);
    void resumeEntry(size_t index);
    bool ready(const Routine::promise_type& p, bool endOfFramePhase) const;
    void destroyEntry(Entry& e);
    void compact();
    Entry* find(uint32_t id);
    const Entry* find(uint32_t id) const;
    uint64_t ownerOfRunning() const;

    const Time& _time;
    std::vector<Entry> _entries;
    uint32_t _nextId = 1;
    int _depth = 0;
    bool _dirty = false;
    std::vector<size_t> _runningStack;
};

}  // namespace engine
