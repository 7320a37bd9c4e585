#pragma once
// The sleep indicator of a worker that waits for work: the sleep effect shows and the
// animator bool "IsSleeping" is set while asleep. Sleeping changes nothing else.

#include "engine/assets/field_binder.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/handle.h"
#include "game/ai/ai_anim_params.h"

#include <memory>

namespace game {

class AI_SleepController : public engine::Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<AI_SleepController>& fields);
    engine::Handle<engine::GameObject> _sleepParticle;  // the effect object, shown while asleep

    void Sleep();
    void WakeUp();
    bool IsSleeping() const { return _isSleeping; }

    // Takes the animator on or below the worker, inactive ones included, unless set already.
    void onCreate() override;
    void setAnimator(std::unique_ptr<AI_AnimParams> animator) { _animator = std::move(animator); }

private:
    void show(bool asleep);

    std::unique_ptr<AI_AnimParams> _animator;
    bool _isSleeping = false;
};

}  // namespace game
