#pragma once
// Input from a script: actions at given times of real time, for tests and headless runs.
//   InputScript s;
//   s.tap(1.0, {100, 200});
//   s.drag(2.0, {400, 300}, {100, 300}, 0.2);
//   each frame: s.feed(input, time.realTime);

#include "engine/input/input.h"

#include <functional>
#include <vector>

namespace engine {

class InputScript {
public:
    void at(double time, std::function<void(Input&)> action);
    void tap(double time, Vec2 position);
    void drag(double time, Vec2 from, Vec2 to, double duration, int steps = 8);
    // Queues every action due by `now`, in time order.
    void feed(Input& input, double now);
    bool finished() const { return _next >= _actions.size(); }

private:
    struct Action {
        double time;
        std::function<void(Input&)> run;
    };
    std::vector<Action> _actions;
    size_t _next = 0;
    bool _sorted = true;
};

}  // namespace engine
