#pragma once
// The base of animated canvas pieces that a panel plays in turn: ComponentTween gives the
// piece's tween, ActivateComponent starts it and runs `nextAction` when it is done. The base
// has no tween and does nothing.

#include "engine/object/component.h"
#include "engine/tween/tween_handle.h"

#include <functional>

namespace game {

class BaseCanvasComponent : public engine::Component {
public:
    virtual engine::TweenHandle ComponentTween() { return {}; }
    virtual void ActivateComponent(std::function<void()> nextAction = {}) { (void)nextAction; }
};

}  // namespace game
