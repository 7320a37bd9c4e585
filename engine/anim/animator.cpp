/*
 * Plays a controller's states on a game object. Each advance tries a transition, moves the clip
 * time, fires the events it passed, writes the curves and tries a transition once more, so a frame
 * can change state twice. Event handlers may call back and change the state or the controller; the
 * entry counter and a held controller pointer let the running advance notice and stop. Transition
 * checks are skipped while nothing they depend on has changed.
 */
#include "engine/anim/animator.h"
#include "engine/presentation/presentation.h"

#include "engine/anim/animated_properties.h"
#include "engine/anim/animation_event_receiver.h"
#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

const char* typeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "float";
}

// A frame longer than this many passes of a looping clip plays only the last of them.
constexpr int kMaxPassesPerStep = 4;

}  // namespace

// 32-bit FNV-1a over the bytes of the name, so an id is the same in every controller and run. Ids
// can be negative: the empty name gives -2128831035.
int Animator::hash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ uint8_t(c)) * 16777619u;
    return int(h);
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _values.clear();
    // The bound curves point into the old controller, so they must go with it.
    _clipCurves.clear();
    _state = -1;
    _settled = false;
    if (!_controller) return;
    // Values keep the order of the controller's parameters, because conditions and speed
    // parameters use the parameter's index directly. A trigger starts unset whatever its default
    // says.
    for (const AnimatorParameter& p : _controller->parameters)
        _values.push_back(
            {hash(p.name), p.type, p.type == AnimatorParameterType::Trigger ? 0.f : p.defaultValue});
    // While inactive the state stays -1, and onEnable or the next advance enters the default
    // state.
    if (isActiveAndEnabled()) enter(_controller->defaultState, 0);
}

Animator::Value* Animator::find(int id, AnimatorParameterType type, const char* action) {
    for (Value& v : _values)
        if (v.hash == id) {
            if (v.type == type) return &v;
            log::warning(formatText("Animator parameter of hash {0} is a {1}, not a {2}: {3} ignored", id,
                                    typeName(v.type), typeName(type), action),
                         name());
            return nullptr;
        }
    log::warning(formatText("Animator has no parameter of hash {0}: {1} ignored", id, action), name());
    return nullptr;
}

// The getters use this lookup: an unknown id or a wrong type gives null without a warning, and
// they return false or zero.
const Animator::Value* Animator::find(int id, AnimatorParameterType type) const {
    for (const Value& v : _values)
        if (v.hash == id && v.type == type) return &v;
    return nullptr;
}

void Animator::write(int id, AnimatorParameterType type, const char* action, float number) {
    Value* v = find(id, type, action);
    // Writing the value already held does not wake the transition checks; setting a trigger that
    // is still set changes nothing.
    if (!v || v->number == number) return;
    v->number = number;
    _settled = false;
}

void Animator::setBool(int id, bool value) {
    write(id, AnimatorParameterType::Bool, "setBool", value ? 1.f : 0.f);
}
bool Animator::getBool(int id) const {
    const Value* v = find(id, AnimatorParameterType::Bool);
    return v && v->number != 0;
}
void Animator::setFloat(int id, float value) {
    write(id, AnimatorParameterType::Float, "setFloat", value);
}
float Animator::getFloat(int id) const {
    const Value* v = find(id, AnimatorParameterType::Float);
    return v ? v->number : 0.f;
}
void Animator::setInteger(int id, int value) {
    write(id, AnimatorParameterType::Int, "setInteger", float(value));
}
int Animator::getInteger(int id) const {
    const Value* v = find(id, AnimatorParameterType::Int);
    return v ? int(v->number) : 0;
}
void Animator::setTrigger(int id) {
    write(id, AnimatorParameterType::Trigger, "setTrigger", 1);
}
void Animator::resetTrigger(int id) {
    write(id, AnimatorParameterType::Trigger, "resetTrigger", 0);
}
bool Animator::hasParameter(std::string_view name) const {
    return _controller && _controller->findParameter(name) >= 0;
}

// Restarts the state even if it is the current one. An unknown name leaves the current state
// playing.
void Animator::play(std::string_view state, float normalizedTime) {
    int index = _controller ? _controller->findState(state) : -1;
    if (index < 0) {
        log::warning(formatText("Animator state {0} not found", state), name());
        return;
    }
    enter(index, normalizedTime);
}

std::string_view Animator::currentState() const {
    return _controller && _state >= 0 ? std::string_view(_controller->states[size_t(_state)].name)
                                      : std::string_view();
}

// Whole passes plus the fraction of the current one: two passes and 0.5 s into a 2 s clip give
// 2.25. A state with no clip or an empty one counts as finished at 1, so exit times up to 1 do not
// hold it.
double Animator::normalizedTime() const {
    if (!_controller || _state < 0) return 0;
    int clip = _controller->states[size_t(_state)].clip;
    double length = clip >= 0 ? _controller->clips[size_t(clip)].length : 0.0;
    return length > 0 ? _passes + _time / length : 1.0;
}

float Animator::stateSpeed() const {
    const AnimatorState& s = _controller->states[size_t(_state)];
    float speed = s.speed * _speed;
    if (s.speedParameter >= 0) speed *= _values[size_t(s.speedParameter)].number;
    // A negative product stops the clip; time never runs backwards.
    return speed > 0 ? speed : 0.f;
}

void Animator::enter(int state, float normalizedTime) {
    _state = state;
    // Also counts re-entering the same state, which comparing state indices would miss.
    ++_entered;
    _passes = 0;
    _fresh = true;
    _time = 0;
    _settled = false;
    _exitTimed = false;
    // Notes whether a transition that can leave this state waits for clip time. If so, advance has
    // to check again each frame even when no parameter changes.
    for (const AnimatorTransition& t : _controller->transitions)
        if (t.hasExitTime && (t.from < 0 || t.from == state)) _exitTimed = true;
    const AnimatorState& s = _controller->states[size_t(state)];
    if (s.clip < 0) return;
    const AnimationClip& clip = _controller->clips[size_t(s.clip)];
    const double length = clip.length;
    // Starting at 2.25 in a 2 s clip gives 4.5 s, which wraps to 0.5 s if it loops and stops at 2
    // s if not. The pass count still starts at 0.
    _time = double(std::max(normalizedTime, 0.f)) * length;
    if (clip.loop && length > 0) _time = std::fmod(_time, length);
    _time = std::min(_time, length);
    bindCurves(s.clip);
}

void Animator::bindCurves(int clipIndex) {
    _clipCurves.resize(_controller->clips.size());
    ClipCurves& bound = _clipCurves[size_t(clipIndex)];
    // The binding is reused while its objects are alive. One with an unresolved curve is rebuilt
    // at the next entry, so a child or property added since then is found.
    if (bound.complete &&
        std::all_of(bound.curves.begin(), bound.curves.end(), [](const BoundCurve& c) { return bool(c.object); }))
        return;
    bound.curves.clear();
    bound.complete = true;
    for (const PropertyCurve& curve : _controller->clips[size_t(clipIndex)].curves) {
        GameObject* target = curve.path.empty() ? &gameObject() : gameObject().find(curve.path);
        auto setter = findAnimatedProperty(curve.property);
        if (!target || !setter) {
            log::warning(formatText("Animated {0} of {1} not found", curve.property,
                                    curve.path.empty() ? name() : curve.path),
                         name());
            bound.complete = false;
            continue;
        }
        bound.curves.push_back({&curve, Handle<GameObject>(target), setter, posesTransform(setter)});
    }
}

// All conditions must hold; a transition without conditions passes.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        float v = _values[size_t(c.parameter)].number;
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = v != 0;
                break;
            case ConditionMode::IfNot:
                ok = v == 0;
                break;
            case ConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case ConditionMode::Less:
                ok = v < c.threshold;
                break;
            case ConditionMode::Equals:
                ok = v == c.threshold;
                break;
            case ConditionMode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Clears just the triggers of the transition being taken. Others stay set until a transition uses
// them or they are reset.
void Animator::consumeTriggers(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
        if (_values[size_t(c.parameter)].type == AnimatorParameterType::Trigger)
            _values[size_t(c.parameter)].number = 0;
}

bool Animator::tryTransitions() {
    if (_settled) return false;
    // Transitions from any state (-1) go first, then those of the current state, each in the
    // controller's order; the first that holds wins.
    for (int pass = 0; pass < 2; ++pass)
        for (const AnimatorTransition& t : _controller->transitions) {
            if (t.from != (pass == 0 ? -1 : _state)) continue;
            // Otherwise an any-state transition whose condition stays true would restart its own
            // target again and again.
            if (t.from < 0 && !t.canTransitionToSelf && t.to == _state) continue;
            if (t.hasExitTime && normalizedTime() < t.exitTime - kMarkTolerance) continue;
            if (!conditionsHold(t)) continue;
            consumeTriggers(t);
            enter(t.to, 0);
            return true;
        }
    // Nothing can be taken until a value changes, a state is entered or an exit-timed clip moves
    // on.
    _settled = true;
    return false;
}

// Fires events after `from` up to and including `to`. The slack shifts both ends alike, so an
// event just past `to` fires now and not again when the next step starts there. Events must be
// sorted by time, since the loop stops at the first later one.
void Animator::fireEvents(const AnimationClip& clip, double from, double to, double slack, bool includeStart) {
    uint32_t entered = _entered;
    for (const AnimationEvent& e : clip.events) {
        const double at = e.time;
        if (at > to + slack) break;
        if (at > from + slack || (includeStart && at >= from)) {
            dispatch(e);
            if (entered != _entered) return;
        }
    }
}

void Animator::dispatch(const AnimationEvent& event) {
    // The list of the last dispatch lends its room; a handler's own dispatch takes a new one.
    thread_local std::vector<AnimationEventReceiver*> spare;
    std::vector<AnimationEventReceiver*> receivers = std::move(spare);
    bool handled = false;
    // If no receiver on this object handles the event, its parent is asked, and so on upwards.
    for (GameObject* o = &gameObject(); o && !handled; o = o->parent()) {
        receivers.clear();
        o->getComponents(receivers);
        // The call stands before the `||`, so every receiver of the object gets the event even
        // after one has handled it.
        for (AnimationEventReceiver* r : receivers)
            handled = r->onAnimationEvent(event.handler, event.argument) || handled;
    }
    receivers.clear();
    spare = std::move(receivers);
    if (!handled) log::warning(formatText("Animation event {0} has no receiver", event.handler), name());
}

void Animator::sampleCurves() {
    const int clip = _state >= 0 ? _controller->states[size_t(_state)].clip : -1;
    if (clip < 0) return;
    // While presentation is skipped, built-in transform curves are left out; other registered
    // properties are still written.
    const bool posing = !Presentation::skipped();
    for (const BoundCurve& c : _clipCurves[size_t(clip)].curves) {
        if (c.pose && !posing) continue;
        if (GameObject* o = c.object.get()) c.setter(*o, c.curve->sample(float(_time)));
    }
}

void Animator::advance(float seconds) {
    if (!_controller) return;
    auto keep = _controller;  // a handler may replace the controller
    if (_state < 0) enter(_controller->defaultState, 0);
    // Done before time moves, so a parameter set since the last frame takes effect in this one.
    tryTransitions();
    const AnimatorState& state = _controller->states[size_t(_state)];
    if (state.clip >= 0) {
        const AnimationClip& clip = _controller->clips[size_t(state.clip)];
        const double length = clip.length;
        const double slack = length * kMarkTolerance;
        uint32_t entered = _entered;
        double from = _time;
        double to = _time + double(std::max(seconds, 0.f)) * double(stateSpeed());
        bool includeStart = _fresh;
        _fresh = false;
        if (clip.loop && length > 0) {
            // With a 1 s clip at 0.2 s and a step of 7.3 s, six passes are added unplayed and `to`
            // becomes 1.5. The loop below plays to the end and counts the seventh, leaving 0.5 s.
            if (to - from > length * kMaxPassesPerStep) {
                _passes += int((to - from) / length) - 1;
                to = from + std::fmod(to - from, length) + length;
            }
            while (to >= length - slack) {
                // Set before the events fire, so a handler asking for the normalized time sees the
                // end of this pass.
                _time = length;
                fireEvents(clip, from, length, slack, includeStart);
                // The handler has already set up another state or controller; going on would
                // overwrite its time with the old clip's.
                if (entered != _entered || _controller != keep) return;
                // A step ending within the slack before the end gives a slightly negative rest,
                // which is raised to 0.
                to = std::max(to - length, 0.0);
                from = 0;
                // An event at time 0 then fires on each new pass.
                includeStart = true;
                ++_passes;
            }
        } else if (to >= length - slack) {
            // A finished clip stays at its end. Later steps run from the end to the end, so its
            // last events do not repeat.
            to = length;
        }
        _time = to;
        if (_exitTimed) _settled = false;
        fireEvents(clip, from, to, slack, includeStart);
        if (entered != _entered || _controller != keep) return;
        sampleCurves();
    }
    // Lets an exit time reached in this step, or a parameter set by a handler, act now. The new
    // state's curves are first written by the next advance.
    tryTransitions();
}

// A state entered earlier is kept, so enabling again resumes where it stopped.
void Animator::onEnable() {
    if (_controller && _state < 0) enter(_controller->defaultState, 0);
}

void Animator::onUpdate() {
    advance(world().time().deltaTime);
}

}  // namespace engine
