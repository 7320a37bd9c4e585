#pragma once
// Stations authored in templates cannot name the room's task board, which lives in the level
// scene: their tasks then register on the nearest board above them.

#include "engine/object/game_object.h"
#include "game/tasks/ai_task.h"
#include "game/tasks/ai_task_manager.h"

namespace game {

inline void UseBoardAboveIfUnset(AI_Task& task) {
    if (!task.managerAr.empty()) return;
    if (AI_TaskManager* board =
            task.gameObject().getComponentInParent<AI_TaskManager>(engine::IncludeInactive::Yes))
        task.managerAr.emplace_back(board);
}

}  // namespace game
