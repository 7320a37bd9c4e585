/*
 * Forwards animation events from an animated object to the machine above it. An event arrives by
 * name in onAnimationEvent, the table picks the matching method, and that method passes the call
 * on through machine(). When no machine is found the event is dropped after an error is logged.
 */
#include "game/production/product_converter_anim_trigger.h"

#include "engine/assets/field_list.h"
#include "engine/assets/enum_names.h"
#include "engine/assets/record_ref.h"
#include "engine/assets/record_types.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "game/production/product_converter_base.h"

namespace game {

void AnimTriggerBase::onCreate() {
    if (!_converterAnim)
        _converterAnim =
            gameObject().getComponentInParent<ProductConverterBase>(engine::IncludeInactive::Yes);
}

ProductConverterBase* AnimTriggerBase::machine() {
    // Repeats the parent search, which helps when the object was put under its machine only after
    // creation.
    if (!_converterAnim) onCreate();
    if (!_converterAnim) engine::log::error("AnimTriggerBase found no machine among its parents", name());
    return _converterAnim.get();
}

void AnimTriggerBase::ANM_TriggerCustomEvent(std::string_view eventKey) {
    if (ProductConverterBase* converter = machine()) converter->ANM_TriggerCustomEvent(eventKey);
}

void AnimTriggerBase::ANM_OnAnimationFinish() {
    if (ProductConverterBase* converter = machine()) converter->ANM_OnAnimationFinish();
}

void AnimTriggerBase::ANM_TriggerWorkerAnim(std::string_view triggerKey) {
    if (ProductConverterBase* converter = machine()) converter->ANM_TriggerWorkerAnim(triggerKey);
}

bool AnimTriggerBase::onAnimationEvent(std::string_view name, std::string_view argument) {
    // Built once and shared by all instances; the keys must equal the event names used in the
    // animation clips.
    static const engine::AnimationEventTable<AnimTriggerBase> table{
        {"ANM_TriggerCustomEvent", &AnimTriggerBase::ANM_TriggerCustomEvent},
        {"ANM_OnAnimationFinish", &AnimTriggerBase::ANM_OnAnimationFinish},
        {"ANM_TriggerWorkerAnim", &AnimTriggerBase::ANM_TriggerWorkerAnim},
    };
    return table.call(*this, name, argument);
}

void AnimTriggerBase::bindFields(engine::FieldBinder<AnimTriggerBase>& fields) {
    fields.field("_converterAnim", &AnimTriggerBase::_converterAnim);
}

}  // namespace game
