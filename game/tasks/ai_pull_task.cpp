/*
 * Binds the pull task's data and turns its pivot away from the pull target, about the vertical
 * axis only.
 */
#include "game/tasks/ai_pull_task.h"
#include "engine/assets/field_list.h"
#include "engine/component_registry/handle_codec.h"

namespace game {

void AI_PullTask::UpdatePulllPos() {
    engine::GameObject* pivot = rotatePivot.get();
    engine::GameObject* target = pullTarget.get();
    if (!pivot || !target) return;
    engine::Vec3 dir = pivot->transform().position() - target->transform().position();
    dir.y = 0;
    // A pivot straight above or below the target has no horizontal direction to normalize, so it
    // keeps its rotation.
    if (glm::length(dir) < 0.00001f) return;
    pivot->transform().setRotation(engine::lookRotation(glm::normalize(dir)));
}

void AI_PullTask::bindFields(engine::FieldBinder<AI_PullTask>& fields) {
    bindTaskFields(fields);
    fields.field("rotatePivot", &AI_PullTask::rotatePivot).field("pullTarget", &AI_PullTask::pullTarget);
}

}  // namespace game
