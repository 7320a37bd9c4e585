/*
 * Binds the object list of a straw stage so that data can fill it.
 */
#include "game/spawners/straw_stage.h"

#include "engine/assets/field_list.h"
#include "engine/component_registry/handle_codec.h"

namespace game {

void StrawStage::bindFields(engine::FieldBinder<StrawStage>& fields) {
    fields.field("_stageObjs", &StrawStage::_stageObjs);
}

}  // namespace game
