#pragma once
// Relays the animation events of a machine's animated child to the machine: the custom-event
// and end events go to the machine's operations of the same names, worker gestures to the
// worker the machine serves.

#include "engine/assets/field_binder.h"
#include "engine/anim/animation_event_receiver.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"

#include <string_view>

namespace game {

class ProductConverterBase;

class AnimTriggerBase : public engine::Component, public engine::AnimationEventReceiver {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<AnimTriggerBase>& fields);
    engine::Handle<ProductConverterBase> _converterAnim;  // found among the parents when not authored

    void ANM_TriggerCustomEvent(std::string_view eventKey);
    void ANM_OnAnimationFinish();
    void ANM_TriggerWorkerAnim(std::string_view triggerKey);

    void onCreate() override;
    bool onAnimationEvent(std::string_view name, std::string_view argument) override;

private:
    // The machine, looked for again when it was missing at creation; null (logged) without one.
    ProductConverterBase* machine();
};

}  // namespace game
