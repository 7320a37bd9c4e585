#include "game/tasks/ai_task_kind.h"

namespace game::detail {

// Hands out 0, 1, 2 and so on.
AI_TaskKind nextTaskKind() {
    static AI_TaskKind next = 0;
    return next++;
}

}  // namespace game::detail
