#pragma once
// Plays an authored controller (engine/anim/animator_controller.h) on its object: parameters
// by name or by hash, a current state whose clip advances at the state's speed (times a float
// parameter, times speed()), events that call named handlers on the object's components
// (AnimationEventReceiver; an event nobody on the object handles goes to the nearest parent
// that does), and curves that drive registered properties.
//
// Timing: animators update after every component's onUpdate of the frame. Each frame it takes
// at most one transition before advancing and one after (so exit times are seen at once); a
// state entered after advancing starts at its entry time and plays from the next frame.
// Events fire once per pass of the clip when the clip's own time crosses them, whatever the
// speed; an event at time 0 fires when a pass begins, one at the length when a pass ends.
// A trigger stays set until a transition consumes it or resetTrigger clears it.
//
// Exact durations: the clip's time is kept in double, and a time within kMarkTolerance of
// the clip's length short of a mark (an event, the end, an exit time) has reached it. The
// speed and the frame's time come as floats, each rounded by up to 6e-8 of itself, so a clip
// stretched over a duration of a whole number of frames would otherwise end that little short
// and finish a frame late; the tolerance is far less than any frame of a clip.

#include "engine/assets/field_binder.h"
#include "engine/anim/animator_controller.h"
#include "engine/object/component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Animator : public Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<Animator>& fields);
    // The hash of a parameter name, for callers that keep ids ("Speed" -> a fixed int).
    static int hash(std::string_view name);

    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return _controller.get(); }

    void setBool(std::string_view name, bool value) { setBool(hash(name), value); }
    void setBool(int id, bool value);
    bool getBool(std::string_view name) const { return getBool(hash(name)); }
    bool getBool(int id) const;
    void setFloat(std::string_view name, float value) { setFloat(hash(name), value); }
    void setFloat(int id, float value);
    float getFloat(std::string_view name) const { return getFloat(hash(name)); }
    float getFloat(int id) const;
    void setInteger(std::string_view name, int value) { setInteger(hash(name), value); }
    void setInteger(int id, int value);
    int getInteger(std::string_view name) const { return getInteger(hash(name)); }
    int getInteger(int id) const;
    void setTrigger(std::string_view name) { setTrigger(hash(name)); }
    void setTrigger(int id);
    void resetTrigger(std::string_view name) { resetTrigger(hash(name)); }
    void resetTrigger(int id);
    bool hasParameter(std::string_view name) const;

    // Enters a state now, at a normalized time of its clip.
    void play(std::string_view state, float normalizedTime = 0);
    std::string_view currentState() const;
    double stateTime() const { return _time; }  // seconds of the clip
    double normalizedTime() const;              // 1 at the clip's end; grows with loops
    float speed() const { return _speed; }
    void setSpeed(float speed) { _speed = speed; }

    // Runs one step of `seconds`; the frame's update calls it with the scaled frame time.
    void advance(float seconds);

    // The share of a clip's length by which a mark may be missed and still count as reached.
    static constexpr double kMarkTolerance = 1e-6;

    int executionOrder() const override { return 10000; }
    void onEnable() override;
    void onUpdate() override;

private:
    struct Value {
        int hash;
        AnimatorParameterType type;
        float number;  // bools, ints and triggers as numbers
    };
    struct BoundCurve {
        const PropertyCurve* curve;
        Handle<GameObject> object;
        void (*setter)(GameObject&, float);
        bool pose;  // only moves, turns or scales its object
    };

    Value* find(int id, AnimatorParameterType type, const char* action);
    void write(int id, AnimatorParameterType type, const char* action, float number);
    const Value* find(int id, AnimatorParameterType type) const;
    void enter(int state, float normalizedTime);
    // Binds the curves of a clip to their objects and properties, once while they stay found.
    void bindCurves(int clip);
    bool tryTransitions();
    bool conditionsHold(const AnimatorTransition& t) const;
    void consumeTriggers(const AnimatorTransition& t);
    // Fires the events of (from, to], or of [from, to] when `includeStart`, each mark counted
    // reached `slack` early.
    void fireEvents(const AnimationClip& clip, double from, double to, double slack, bool includeStart);
    void dispatch(const AnimationEvent& event);
    void sampleCurves();
    float stateSpeed() const;

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<Value> _values;
    // The bound curves of each clip entered so far; complete when every target was found, so
    // an entry binds again only a clip with a target missing then or deleted since.
    struct ClipCurves {
        std::vector<BoundCurve> curves;
        bool complete = false;
    };
    std::vector<ClipCurves> _clipCurves;
    int _state = -1;
    double _time = 0;
    int _passes = 0;  // completed passes of a looping clip
    bool _fresh = true;
    uint32_t _entered = 0;  // bumped on every state entry, so events of a left state stop
    float _speed = 1;
    // No transition can be taken until a parameter changes, the state changes or, when a
    // transition open to the current state waits for an exit time, the clip's time moves: the
    // last look found none, and those are all a look reads.
    bool _settled = false;
    bool _exitTimed = false;  // a transition open to the current state has an exit time
};

}  // namespace engine
