#include "game/tasks/ai_pull_task.h"

namespace game {

void AI_PullTask::UpdatePulllPos() {
    engine::GameObject* pivot = rotatePivot.get();
    engine::GameObject* target = pullTarget.get();
    if (!pivot || !target) return;
    engine::Vec3 dir = pivot->transform().position() - target->transform().position();
    dir.y = 0;
    if (glm::length(dir) < 0.00001f) return;
    pivot->transform().setRotation(engine::lookRotation(glm::normalize(dir)));
}

}  // namespace game
