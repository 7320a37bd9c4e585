/*
 * Ties the hands stack and the follow-up state of the get job to their names in data.
 */
#include "game/jobs/ai_get_conveyor_state.h"
#include "engine/assets/field_list.h"
#include "engine/component_registry/handle_codec.h"

namespace game {

void AI_GetConveyorState::bindFields(engine::FieldBinder<AI_GetConveyorState>& fields) {
    fields.field("productStack", &AI_GetConveyorState::productStack)
        .field("nextState", &AI_GetConveyorState::nextState);
}

}  // namespace game
