/*
 * Ties the hands stack and the follow-up state of the put job to their names in data.
 */
#include "game/jobs/ai_put_conveyor_state.h"
#include "engine/assets/field_list.h"
#include "engine/component_registry/handle_codec.h"

namespace game {

void AI_PutConveyorState::bindFields(engine::FieldBinder<AI_PutConveyorState>& fields) {
    fields.field("productStack", &AI_PutConveyorState::productStack)
        .field("nextState", &AI_PutConveyorState::nextState);
}

}  // namespace game
