/*
 * Sends a worker to a pull task, lets its picker pull the object there and switches to the
 * put-down state when the pull ends. The look-up and the walk come from the base class; this class
 * adds wandering for as long as no task is held.
 */
#include "game/jobs/ai_pull_product_state.h"

#include "engine/assets/field_list.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/log/log.h"
#include "game/jobs/ai_put_conveyor_state.h"
#include "game/jobs/ai_wonder_around.h"
#include "game/spawners/base_pull_object.h"
#include "game/spawners/pull_picker.h"

namespace game {

void AI_PullProductState::onCreate() {
    AI_StateWalk<AI_PullTask>::onCreate();
    _picker = gameObject().getComponentInChildren<BasePullObjectPicker>(engine::IncludeInactive::Yes);
    if (!_picker)
        engine::log::error("AI_PullProductState found no BasePullObjectPicker on the worker", name());
    if (!wonderAround) wonderAround = getComponent<AI_WonderAround>();
}

void AI_PullProductState::OnStateUpdate() {
    // The base update runs first, so a task it takes ends the wandering in the same frame.
    AI_StateWalk<AI_PullTask>::OnStateUpdate();
    AI_WonderAround* wanderer = wonderAround.get();
    if (!wanderer) return;
    if (!targetTask)
        wanderer->WonderAround();
    else if (wanderer->IsWondering())
        wanderer->StopWonderAround();
}

void AI_PullProductState::OnNoTask() {
    AI_WonderAround* wanderer = wonderAround.get();
    // Without a wanderer, or before wandering has begun, the base handling still runs.
    if (wanderer && wanderer->IsWondering()) return;
    AI_StateWalk<AI_PullTask>::OnNoTask();
}

void AI_PullProductState::OnArrive() {
    AI_PullTask* task = targetTask.get();
    BasePullObject* object = task ? task->PullObject().get() : nullptr;
    BasePullObjectPicker* picker = _picker.get();
    // False when the task, its object or the picker is missing, or when the picker refuses. Once
    // started, the task stays held until the pull's callback switches state.
    const bool started =
        object && picker && picker->ManuelAdd(*object, [self = engine::Handle<AI_PullProductState>(this)] {
            if (AI_PullProductState* s = self.get()) s->OnPullFinish();
        });
    // A fruit already pulled by someone else, or one that is gone: look for other work.
    if (!started) FinishTask();
}

void AI_PullProductState::OnPullFinish() {
    SwitchState<AI_PutConveyorState>();
}

void AI_PullProductState::bindFields(engine::FieldBinder<AI_PullProductState>& fields) {
    fields.field("wonderAround", &AI_PullProductState::wonderAround);
}

}  // namespace game
