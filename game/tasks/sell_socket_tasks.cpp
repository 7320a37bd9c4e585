/*
 * Binds only the shared task fields for both kinds, since the product comes from the sale point
 * and not from data.
 */
#include "game/tasks/sell_socket_tasks.h"

#include "engine/assets/field_list.h"
#include "engine/component_registry/handle_codec.h"

namespace game {

void AI_PutConveyorTask::bindFields(engine::FieldBinder<AI_PutConveyorTask>& fields) {
    bindTaskFields(fields);
}

void AI_GetConveyorTask::bindFields(engine::FieldBinder<AI_GetConveyorTask>& fields) {
    bindTaskFields(fields);
}

}  // namespace game
