/*
 * Keeps a table from property names to plain functions that write one float to an object. The
 * built-in ones read a whole transform vector, replace one axis and write it back, so curves on x
 * and y of one position do not disturb each other. Animators look a name up when they bind a clip
 * and then call the function directly.
 */
#include "engine/anim/animated_properties.h"

#include "engine/object/game_object.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

template <int Axis>
void setLocalPosition(GameObject& o, float v) {
    Vec3 p = o.transform().localPosition();
    p[Axis] = v;
    o.transform().setLocalPosition(p);
}

template <int Axis>
void setLocalScale(GameObject& o, float v) {
    Vec3 s = o.transform().localScale();
    s[Axis] = v;
    o.transform().setLocalScale(s);
}

template <int Axis>
void setLocalEuler(GameObject& o, float v) {
    Vec3 e = o.transform().localEulerAngles();
    e[Axis] = v;
    o.transform().setLocalEulerAngles(e);
}

// Registered on the main thread during start-up, read while animators play.
std::vector<std::pair<std::string, AnimatedPropertySetter>>& table() {
    static std::vector<std::pair<std::string, AnimatedPropertySetter>> t = {
        {"localPosition.x", &setLocalPosition<0>}, {"localPosition.y", &setLocalPosition<1>},
        {"localPosition.z", &setLocalPosition<2>}, {"localScale.x", &setLocalScale<0>},
        {"localScale.y", &setLocalScale<1>},       {"localScale.z", &setLocalScale<2>},
        {"localEulerAngles.x", &setLocalEuler<0>}, {"localEulerAngles.y", &setLocalEuler<1>},
        {"localEulerAngles.z", &setLocalEuler<2>},
    };
    return t;
}

}  // namespace

// Replacing a setter affects later lookups only: an animator that has already bound its curves
// keeps the old function until it binds them again.
void registerAnimatedProperty(std::string_view name, AnimatedPropertySetter setter) {
    for (auto& [n, s] : table())
        if (n == name) {
            s = setter;
            return;
        }
    table().emplace_back(std::string(name), setter);
}

AnimatedPropertySetter findAnimatedProperty(std::string_view name) {
    for (auto& [n, s] : table())
        if (n == name) return s;
    return nullptr;
}

// Compares functions, not names. If "localScale.x" is registered again with another setter, its
// curves no longer count as posing and run even while presentation is skipped.
bool posesTransform(AnimatedPropertySetter setter) {
    static const AnimatedPropertySetter poses[] = {
        &setLocalPosition<0>, &setLocalPosition<1>, &setLocalPosition<2>, &setLocalScale<0>, &setLocalScale<1>,
        &setLocalScale<2>,    &setLocalEuler<0>,    &setLocalEuler<1>,    &setLocalEuler<2>};
    return std::find(std::begin(poses), std::end(poses), setter) != std::end(poses);
}

}  // namespace engine
