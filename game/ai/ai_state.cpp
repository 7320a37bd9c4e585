/*
 * Finds what a job state depends on: the task board at creation, the state machine on first
 * request.
 */
#include "game/ai/ai_state.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "game/ai/ai_state_manager.h"
#include "game/tasks/ai_task_manager.h"

namespace game {

void AI_State::onCreate() {
    taskManager = gameObject().getComponentInParent<AI_TaskManager>(engine::IncludeInactive::Yes);
    if (!taskManager)
        engine::log::error("AI_State found no AI_TaskManager on the worker or above it", name());
}

AI_StateManager* AI_State::stateManager() {
    // While the handle is empty, each call searches again, and logs again if nothing is found.
    if (!_stateManager) {
        _stateManager = getComponent<AI_StateManager>();
        if (!_stateManager) engine::log::error("AI_State found no AI_StateManager on the worker", name());
    }
    return _stateManager.get();
}

}  // namespace game
