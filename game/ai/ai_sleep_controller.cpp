/*
 * Shows or hides a worker's sleep through show, which changes the effect object, the animator bool
 * and the flag together.
 */
#include "game/ai/ai_sleep_controller.h"

#include "engine/assets/field_list.h"
#include "engine/component_registry/handle_codec.h"
#include "game/ai/engine_adapters.h"

namespace game {

void AI_SleepController::onCreate() {
    if (_animator) return;
    if (engine::Animator* animator =
            gameObject().getComponentInChildren<engine::Animator>(engine::IncludeInactive::Yes))
        _animator = std::make_unique<AnimatorParams>(*animator);
}

void AI_SleepController::Sleep() {
    if (_isSleeping) return;
    show(true);
}

void AI_SleepController::WakeUp() {
    // The flag starts false, so waking a worker that never slept leaves the effect as authored.
    if (!_isSleeping) return;
    show(false);
}

void AI_SleepController::show(bool asleep) {
    // Effect and animator are each optional; the flag changes without them.
    if (engine::GameObject* effect = _sleepParticle.get()) effect->setActive(asleep);
    if (_animator) _animator->setBool("IsSleeping", asleep);
    _isSleeping = asleep;
}

void AI_SleepController::bindFields(engine::FieldBinder<AI_SleepController>& fields) {
    fields.field("_sleepParticle", &AI_SleepController::_sleepParticle);
}

}  // namespace game
