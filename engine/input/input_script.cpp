/*
 * Replays timed actions into an Input's queue, where they wait for its next beginFrame. tap and
 * drag split a gesture into at() entries, and feed runs those that are due; _next is the first
 * action not yet run.
 */
#include "engine/input/input_script.h"

#include <algorithm>

namespace engine {

void InputScript::at(double time, std::function<void(Input&)> action) {
    if (!_actions.empty() && time < _actions.back().time) _sorted = false;
    _actions.push_back({time, std::move(action)});
}

void InputScript::tap(double time, Vec2 position) {
    at(time, [position](Input& in) {
        in.queuePointerMove(position);
        in.queuePointerButton(PointerButton::Primary, true);
    });
    at(time + 0.05, [](Input& in) { in.queuePointerButton(PointerButton::Primary, false); });
}

void InputScript::drag(double time, Vec2 from, Vec2 to, double duration, int steps) {
    at(time, [from](Input& in) {
        in.queuePointerMove(from);
        in.queuePointerButton(PointerButton::Primary, true);
    });
    for (int i = 1; i <= steps; ++i) {
        // With 8 steps over 0.2 seconds, step 4 has t = 0.5: the halfway point, queued 0.1 seconds
        // after the press.
        float t = float(i) / float(steps);
        Vec2 p = from + (to - from) * t;
        at(time + duration * t, [p](Input& in) { in.queuePointerMove(p); });
    }
    at(time + duration + 0.02, [](Input& in) { in.queuePointerButton(PointerButton::Primary, false); });
}

void InputScript::feed(Input& input, double now) {
    if (!_sorted) {
        // Sorts only the actions still to run, so _next stays valid; being stable, it keeps a
        // press before a move added later for the same time.
        std::stable_sort(_actions.begin() + long(_next), _actions.end(),
                         [](const Action& a, const Action& b) { return a.time < b.time; });
        _sorted = true;
    }
    while (_next < _actions.size() && _actions[_next].time <= now) _actions[_next++].run(input);
}

}  // namespace engine
