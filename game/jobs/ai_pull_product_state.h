#pragma once
// Harvesting: the closest free fruit is reserved and walked to; on arrival the worker's picker
// pulls it, and with the fruit in its hands the worker switches to putting it down
// (AI_PutConveyorState). With no fruit to take, the worker wanders: the idle look-up leaves
// the wander walk running instead of stopping the worker each frame.

#include "engine/assets/field_binder.h"
#include "engine/object/handle.h"
#include "game/tasks/ai_pull_task.h"
#include "game/ai/ai_state_walk.h"

namespace game {

class AI_WonderAround;
class BasePullObjectPicker;

class AI_PullProductState : public AI_StateWalk<AI_PullTask> {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<AI_PullProductState>& fields);
    engine::Handle<AI_WonderAround> wonderAround;  // the worker's own when not set

    void onCreate() override;
    void OnStateStart() override {}
    void OnStateUpdate() override;
    ProductId GetTargetTaskProductId() override { return ProductId::Fruit; }
    void OnArrive() override;

protected:
    void OnNoTask() override;

private:
    void OnPullFinish();

    engine::Handle<BasePullObjectPicker> _picker;
};

}  // namespace game
