#pragma once
// Authored animation data: clips (a length, events at times, property curves) and controllers
// (parameters, states playing clips, transitions). Scenes author them as JSON:
//
//   { "parameters": [ {"name": "FadeIn", "type": "trigger"}, {"name": "Speed", "type": "float", "default": 1}
//   ],
//     "clips": [ {"name": "Cover", "length": 0.5, "loop": false,
//                 "events": [ {"time": 0.5, "handler": "ANM_FadeInEnd", "argument": ""} ],
//                 "curves": [ {"path": "", "property": "CanvasGroup.alpha", "keys": [[0, 0], [0.5, 1]]} ] }
//                 ],
//     "states": [ {"name": "Idle"}, {"name": "Cover", "clip": "Cover", "speed": 1, "speedParameter": "Speed"}
//     ], "defaultState": "Idle", "transitions": [ {"from": "Any", "to": "Cover", "conditions": [
//     {"parameter": "FadeIn", "mode": "if"} ]},
//                      {"from": "Cover", "to": "Idle", "exitTime": 1} ] }
//
// Parameter types: "bool", "float", "int", "trigger". Condition modes: "if", "ifNot" (bools and
// triggers), "greater", "less", "equals", "notEqual" (numbers, against "threshold"). A
// transition with "exitTime" (normalized, 1 = the clip's end) waits for it; "from": "Any" is
// tried from every state first. Curve keys are [time, value] pairs, linearly interpolated;
// "path" names a descendant ("Panel/Icon") of the animator's object, "" the object itself.

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AnimationEvent {
    float time = 0;
    std::string handler;
    std::string argument;
};

struct CurveKey {
    float time = 0;
    float value = 0;
};

struct PropertyCurve {
    std::string path;
    std::string property;
    std::vector<CurveKey> keys;  // by time
    float sample(float time) const;
};

struct AnimationClip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimationEvent> events;  // by time
    std::vector<PropertyCurve> curves;
};

enum class AnimatorParameterType { Bool, Float, Int, Trigger };
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // bools and ints as numbers
};

struct AnimatorCondition {
    int parameter = -1;  // index into the parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  // -1: any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    bool canTransitionToSelf = true;  // for transitions from any state
};

struct AnimatorState {
    std::string name;
    int clip = -1;  // index into the clips; -1 plays nothing
    float speed = 1;
    int speedParameter = -1;  // a float parameter multiplied into the speed
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    int findState(std::string_view name) const;
    int findParameter(std::string_view name) const;
};

// Null, with the reason logged, when the data is malformed.
std::shared_ptr<const AnimatorController> loadAnimatorController(const nlohmann::json& data);
bool loadAnimationClip(const nlohmann::json& data, AnimationClip& out);

}  // namespace engine
