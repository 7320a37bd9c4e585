#pragma once
// The generic walking job over task kind T: while it has no task it takes the closest free
// task of kind T for its product from the worker's board, reserves it and walks to its
// stand point; on arrival the job does its work (OnArrive). A job goes back to idle only by
// switching state, which by default releases the task.

#include "engine/log/log.h"
#include "engine/object/handle.h"
#include "game/ai/ai_mover.h"
#include "game/ai/ai_state.h"
#include "game/ai/ai_state_manager.h"
#include "game/tasks/ai_task.h"
#include "game/tasks/ai_task_manager.h"
#include "game/ids/product_id.h"

#include <type_traits>

namespace game {

template <class T>
class AI_StateWalk : public AI_State {
    static_assert(std::is_base_of_v<AI_Task, T>, "a walking job serves a task kind");

public:
    // Takes the mover after the base step.
    void onCreate() override;
    // Looks for work while idle (jobs that override it call it first or replace it).
    void OnStateUpdate() override;

    // The product a task must deal in to be taken; All takes any.
    virtual ProductId GetTargetTaskProductId() = 0;
    // The worker has reached the reserved task.
    virtual void OnArrive() = 0;

    template <class S>
    void SwitchState(bool finishTask = true);
    void SwitchState(AI_State& state, bool finishTask = true);
    // Releases the reserved task, if any.
    void FinishTask();
    AI_Mover* Mover() const { return _mover.get(); }

protected:
    // The frame's look-up found no task: the worker stands still. A job whose worker walks
    // on while idle (the wandering harvester) keeps that walk going instead.
    virtual void OnNoTask() {
        if (AI_Mover* mover = _mover.get()) mover->StopWalking();
    }

    engine::Handle<T> targetTask;  // the reserved task, or none

private:
    engine::Handle<AI_Mover> _mover;
};

template <class T>
void AI_StateWalk<T>::onCreate() {
    AI_State::onCreate();
    _mover = getComponent<AI_Mover>();
    if (!_mover) engine::log::error("AI_StateWalk found no AI_Mover on the worker", name());
}

template <class T>
void AI_StateWalk<T>::OnStateUpdate() {
    if (targetTask) return;
    AI_Mover* mover = _mover.get();
    AI_TaskManager* board = taskManager.get();
    if (!mover || !board) return;  // logged on creation; a task taken now could never be done
    T* task = board->template GetClosestAvailableTask<T>(GetTargetTaskProductId(), transform().position());
    targetTask = task;
    if (!task) {
        OnNoTask();
        return;
    }
    task->isBusy = true;
    mover->WalkToPos(task->TargetPos(), [job = engine::Handle<AI_StateWalk>(this)] {
        if (AI_StateWalk* self = job.get()) self->OnArrive();
    });
}

template <class T>
template <class S>
void AI_StateWalk<T>::SwitchState(bool finishTask) {
    if (finishTask) FinishTask();
    if (AI_StateManager* machine = stateManager()) machine->template SwitchState<S>();
}

template <class T>
void AI_StateWalk<T>::SwitchState(AI_State& state, bool finishTask) {
    if (finishTask) FinishTask();
    if (AI_StateManager* machine = stateManager()) machine->SwitchState(state);
}

template <class T>
void AI_StateWalk<T>::FinishTask() {
    if (T* task = targetTask.get()) task->OnTaskFinish();
    targetTask.reset();
}

}  // namespace game
