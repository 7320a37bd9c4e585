/*
 * Binds the machine task's data: the fields shared by all task kinds first, then its input product
 * and waiting place.
 */
#include "game/tasks/ai_convert_product_task.h"

#include "engine/assets/field_list.h"
#include "engine/component_registry/handle_codec.h"

namespace game {

void AI_ConvertProductTask::bindFields(engine::FieldBinder<AI_ConvertProductTask>& fields) {
    bindTaskFields(fields);
    fields.field("productId", &AI_ConvertProductTask::productId)
        .field("waitPos", &AI_ConvertProductTask::waitPos);
}

}  // namespace game
