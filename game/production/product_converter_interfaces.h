#pragma once
// What a production machine talks to besides its own fields: components on the machine that
// follow its cycle or its animation events, and the worker it serves.

#include "engine/math/math.h"

#include <functional>
#include <string_view>

namespace engine {
class Animator;
}

namespace game {

class BasePullObject;

// A component on the machine's object that follows each conversion.
class IProductConverter {
public:
    virtual void OnConvertStart() = 0;
    virtual void OnConvertFinish() = 0;

protected:
    ~IProductConverter() = default;
};

// A component on the machine's object that reacts to the work animation's custom events.
class IProductConverterAnim {
public:
    virtual void OnAnimationEvent(std::string_view eventKey) = 0;

protected:
    ~IProductConverterAnim() = default;
};

// The worker a machine serves, as the machine sees it: the worker's convert job implements it
// (next to being a component). The machine asks it for gestures during the work, and some
// machines send it somewhere, have it pull a part of the machine or set its pose.
class ProductConverterWorker {
public:
    virtual void TriggerWorkAnim(std::string_view triggerKey) = 0;
    // Walks the worker to `pos`; `onReached` runs on arrival.
    virtual void WalkToPos(engine::Vec3 pos, std::function<void()> onReached) = 0;
    // Hands `pullObject` to the worker's picker; false when it is already being pulled.
    virtual bool PullObj(BasePullObject& pullObject, std::function<void()> onEnd) = 0;
    // The worker's animator, or null.
    virtual engine::Animator* WorkerAnimator() const = 0;

protected:
    ~ProductConverterWorker() = default;
};

}  // namespace game
