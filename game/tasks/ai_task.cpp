/*
 * Holds the parts of a task that need no kind: its default walking target and the error
 * OnAvailable reports.
 */
#include "game/tasks/ai_task.h"

#include "engine/log/log.h"

namespace game {

engine::Vec3 AI_Task::TargetPos() const {
    if (engine::GameObject* standPoint = _taskPos.get()) return standPoint->transform().position();
    return transform().position();
}

void AI_Task::logWrongKind() const {
    engine::log::error("AI_Task registered as a kind it is not", name());
}

}  // namespace game
