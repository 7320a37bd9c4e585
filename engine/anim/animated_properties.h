#pragma once
// Named float properties that clip curves can drive, looked up by the curve's "property".
// Built in: "localPosition.x|y|z", "localScale.x|y|z", "localEulerAngles.x|y|z". Other areas
// register theirs once at start-up, e.g. the canvas:
//   registerAnimatedProperty("CanvasGroup.alpha", [](GameObject& o, float v) {
//       if (auto* g = o.getComponent<CanvasGroup>()) g->setAlpha(v); });

#include <string_view>

namespace engine {

class GameObject;

using AnimatedPropertySetter = void (*)(GameObject& object, float value);

// Registering a name again replaces its setter.
void registerAnimatedProperty(std::string_view name, AnimatedPropertySetter setter);
AnimatedPropertySetter findAnimatedProperty(std::string_view name);
// A built-in transform setter: the curve only poses its object.
bool posesTransform(AnimatedPropertySetter setter);

}  // namespace engine
