#pragma once
// The hand-over between chained jobs: a finished job switches to its authored next job.

#include "engine/log/log.h"
#include "engine/object/handle.h"
#include "game/ai/ai_state_walk.h"

namespace game {

// Switches `job` to `next`, releasing its task; logs and only releases when `next` is unset.
template <class T>
void SwitchToNextState(AI_StateWalk<T>& job, const engine::Handle<AI_State>& next) {
    if (AI_State* state = next.get()) {
        job.SwitchState(*state);
        return;
    }
    engine::log::error("job has no next state", job.name());
    job.FinishTask();
}

}  // namespace game
