#pragma once
// What a production machine talks to besides its own fields: components on the machine that
// follow its cycle or its animation events, and the worker it serves.

#include <string_view>

namespace game {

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
// (next to being a component), and the machine asks it for gestures during the work.
class ProductConverterWorker {
public:
    virtual void TriggerWorkAnim(std::string_view triggerKey) = 0;

protected:
    ~ProductConverterWorker() = default;
};

}  // namespace game
