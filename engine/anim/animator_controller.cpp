/*
 * Turns parsed JSON into clips and controllers, and looks up values on them: states and parameters
 * by name, a curve's value by time. Small typed readers fetch each field and throw LoadError on a
 * wrong type; the two public loaders catch that, log the reason and report failure. A controller
 * is read in dependency order, parameters and clips before states, states before transitions,
 * because names are resolved to vector indices as they are met. Events and curve keys are sorted
 * by time on loading, and sampling relies on that order.
 */
#include "engine/anim/animator_controller.h"

#include "engine/log/log.h"
#include "engine/log/text_format.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace engine {
namespace {

using nlohmann::json;

// A malformed controller is refused whole: a half-loaded state machine would misbehave later.
struct LoadError {
    // The finished reason; the public loaders put their own prefix before it and log it.
    std::string text;
};

// Insists that the key is there, while the readers below treat an absent key as optional. Its
// message also covers a value that is not an object at all.
const json& member(const json& object, const char* key) {
    if (!object.is_object() || !object.contains(key)) throw LoadError{formatText("missing \"{0}\"", key)};
    return object.at(key);
}

// Absent and wrong are kept apart: a missing key gives the fallback, a key with another type fails
// the load, null included.
std::string text(const json& object, const char* key, std::string fallback = {}) {
    if (!object.contains(key)) return fallback;
    const json& v = object.at(key);
    if (!v.is_string()) throw LoadError{formatText("\"{0}\" is not a string", key)};
    return v.get<std::string>();
}

float number(const json& object, const char* key, float fallback) {
    if (!object.contains(key)) return fallback;
    const json& v = object.at(key);
    // Lets a bool parameter be authored with "default": true, which is stored as 1, since
    // parameter values are kept as floats.
    if (v.is_boolean()) return v.get<bool>() ? 1.f : 0.f;
    if (!v.is_number()) throw LoadError{formatText("\"{0}\" is not a number", key)};
    return v.get<float>();
}

bool flag(const json& object, const char* key, bool fallback) {
    if (!object.contains(key)) return fallback;
    const json& v = object.at(key);
    if (!v.is_boolean()) throw LoadError{formatText("\"{0}\" is not true or false", key)};
    return v.get<bool>();
}

const json& list(const json& object, const char* key) {
    // Static, so the reference returned for a missing key stays valid while the caller loops over
    // it.
    static const json empty = json::array();
    if (!object.contains(key)) return empty;
    const json& v = object.at(key);
    if (!v.is_array()) throw LoadError{formatText("\"{0}\" is not a list", key)};
    return v;
}

void readClip(const json& data, AnimationClip& clip) {
    if (!data.is_object()) throw LoadError{"a clip is not an object"};
    clip.name = text(data, "name");
    // A negative length becomes 0, which also keeps the range of the clamp on event times below
    // valid.
    clip.length = std::max(number(data, "length", 0), 0.f);
    clip.loop = flag(data, "loop", false);
    for (const json& e : list(data, "events")) {
        AnimationEvent ev;
        // Needs the length read first. In a clip of length 0.5 an event at 0.7 moves to 0.5, so it
        // sits at the clip's end instead of beyond it.
        ev.time = std::clamp(number(e, "time", 0), 0.f, clip.length);
        ev.handler = text(e, "handler");
        if (ev.handler.empty()) throw LoadError{formatText("an event of clip {0} has no handler", clip.name)};
        ev.argument = text(e, "argument");
        clip.events.push_back(std::move(ev));
    }
    // Stable, so events sharing a time keep their authored order.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    for (const json& c : list(data, "curves")) {
        PropertyCurve curve;
        curve.path = text(c, "path");
        // Called only for its check: text() alone would turn a missing property into an empty
        // string.
        member(c, "property");
        curve.property = text(c, "property");
        for (const json& k : list(c, "keys")) {
            if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number())
                throw LoadError{formatText("a key of {0} is not [time, value]", curve.property)};
            curve.keys.push_back({k[0].get<float>(), k[1].get<float>()});
        }
        // sample() does a binary search over the keys, so they must be in time order. Two keys at
        // one time keep their authored order, which makes a step from the first value to the
        // second.
        std::stable_sort(curve.keys.begin(), curve.keys.end(),
                         [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
        clip.curves.push_back(std::move(curve));
    }
}

AnimatorParameterType parameterType(const std::string& name) {
    if (name == "bool") return AnimatorParameterType::Bool;
    if (name == "float") return AnimatorParameterType::Float;
    if (name == "int") return AnimatorParameterType::Int;
    if (name == "trigger") return AnimatorParameterType::Trigger;
    throw LoadError{formatText("unknown parameter type {0}", name)};
}

ConditionMode conditionMode(const std::string& name) {
    static const std::pair<const char*, ConditionMode> modes[] = {
        {"if", ConditionMode::If},           {"ifNot", ConditionMode::IfNot},
        {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less},
        {"equals", ConditionMode::Equals},   {"notEqual", ConditionMode::NotEqual}};
    for (auto& [n, m] : modes)
        if (name == n) return m;
    throw LoadError{formatText("unknown condition mode {0}", name)};
}

// Turns findState's -1 into a load failure, so an unknown name never gets stored as an index; in a
// transition's from, -1 would mean any state.
int stateIndex(const AnimatorController& c, const std::string& name) {
    int i = c.findState(name);
    if (i < 0) throw LoadError{formatText("unknown state {0}", name)};
    return i;
}

}  // namespace

// Holds the first value before the first key and the last value after the last one, and gives 0
// without keys. Between keys it interpolates: with [0, 0] and [0.5, 1], time 0.25 gives 0 + 1 *
// 0.25 / 0.5 = 0.5.
float PropertyCurve::sample(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than time. The two returns above leave time strictly inside the
    // range, so this is neither the first key nor the end, and the key before it exists.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const CurveKey& k) { return t < k.time; });
    const CurveKey& a = *(it - 1);
    const CurveKey& b = *it;
    float span = b.time - a.time;
    return span > 0 ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
}

// The first match wins when names repeat; -1 means not found.
int AnimatorController::findState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

int AnimatorController::findParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return int(i);
    return -1;
}

bool loadAnimationClip(const nlohmann::json& data, AnimationClip& out) {
    try {
        // Filled as a local and moved out only once complete, so a failed load leaves the caller's
        // clip as it was.
        AnimationClip clip;
        readClip(data, clip);
        out = std::move(clip);
        return true;
    } catch (const LoadError& e) {
        log::error(formatText("Animation clip not loaded: {0}", e.text));
    } catch (const json::exception& e) {
        log::error(formatText("Animation clip not loaded: {0}", e.what()));
    }
    return false;
}

std::shared_ptr<const AnimatorController> loadAnimatorController(const nlohmann::json& data) {
    try {
        if (!data.is_object()) throw LoadError{"not an object"};
        auto c = std::make_shared<AnimatorController>();
        for (const json& p : list(data, "parameters")) {
            AnimatorParameter param;
            // Makes the name's presence compulsory, as text() would accept a parameter without
            // one.
            member(p, "name");
            param.name = text(p, "name");
            param.type = parameterType(text(p, "type", "float"));
            param.defaultValue = number(p, "default", 0);
            c->parameters.push_back(std::move(param));
        }
        for (const json& clipData : list(data, "clips")) {
            AnimationClip clip;
            readClip(clipData, clip);
            c->clips.push_back(std::move(clip));
        }
        for (const json& s : list(data, "states")) {
            AnimatorState state;
            state.name = text(s, "name");
            if (state.name.empty()) throw LoadError{"a state has no name"};
            std::string clip = text(s, "clip");
            // A state without a clip keeps index -1 and plays nothing.
            if (!clip.empty()) {
                auto it = std::find_if(c->clips.begin(), c->clips.end(),
                                       [&](const AnimationClip& k) { return k.name == clip; });
                if (it == c->clips.end())
                    throw LoadError{formatText("state {0} plays unknown clip {1}", state.name, clip)};
                // An index, not a pointer, so it holds however the clips vector is moved.
                state.clip = int(it - c->clips.begin());
            }
            state.speed = number(s, "speed", 1);
            std::string speedParameter = text(s, "speedParameter");
            if (!speedParameter.empty()) {
                state.speedParameter = c->findParameter(speedParameter);
                if (state.speedParameter < 0)
                    throw LoadError{
                        formatText("state {0} uses unknown parameter {1}", state.name, speedParameter)};
            }
            c->states.push_back(std::move(state));
        }
        // Must come before the default state is chosen, which reads the first state's name.
        if (c->states.empty()) throw LoadError{"no states"};
        std::string defaultState = text(data, "defaultState", c->states.front().name);
        c->defaultState = stateIndex(*c, defaultState);
        for (const json& t : list(data, "transitions")) {
            AnimatorTransition tr;
            std::string from = text(t, "from", "Any");
            // "Any" is tested before the lookup, so a state with that name cannot be singled out
            // as a source.
            tr.from = from == "Any" ? -1 : stateIndex(*c, from);
            tr.to = stateIndex(*c, text(t, "to"));
            // The key's presence is what makes a transition wait; "exitTime": 0 still counts as
            // having one.
            tr.hasExitTime = t.contains("exitTime");
            tr.exitTime = number(t, "exitTime", 1);
            tr.canTransitionToSelf = flag(t, "canTransitionToSelf", true);
            for (const json& k : list(t, "conditions")) {
                AnimatorCondition cond;
                std::string name = text(k, "parameter");
                cond.parameter = c->findParameter(name);
                if (cond.parameter < 0)
                    throw LoadError{formatText("a transition uses unknown parameter {0}", name)};
                cond.mode = conditionMode(text(k, "mode", "if"));
                cond.threshold = number(k, "threshold", 0);
                tr.conditions.push_back(cond);
            }
            // With nothing to wait for, such a transition could be taken at every look, so it is
            // refused.
            if (tr.conditions.empty() && !tr.hasExitTime)
                throw LoadError{formatText("a transition to {0} has neither conditions nor an exit time",
                                           c->states[size_t(tr.to)].name)};
            c->transitions.push_back(std::move(tr));
        }
        return c;
    } catch (const LoadError& e) {
        // Catches the readers' own failures; the handler below takes exceptions raised by the JSON
        // library. Either way the partly built controller is dropped and the caller gets null.
        log::error(formatText("Animator controller not loaded: {0}", e.text));
    } catch (const json::exception& e) {
        log::error(formatText("Animator controller not loaded: {0}", e.what()));
    }
    return nullptr;
}

}  // namespace engine
