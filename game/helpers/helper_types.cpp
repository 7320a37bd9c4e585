/*
 * Makes the stack, contact and picker components known to the engine by name, each with the fields
 * listed for it.
 */
#include "game/helpers/helper_types.h"

#include "engine/component_registry/component_registry.h"
#include "game/helpers/collisions_trigger.h"
#include "game/helpers/pickers.h"
#include "game/helpers/stack_controller.h"

namespace game {

void registerHelperComponents() {
    // The stacked handles are private run-time state and are not registered.
    engine::registerComponent<StackController>("StackController")
        .field("stackWidth", &StackController::stackWidth)
        .field("stackHeight", &StackController::stackHeight)
        .field("stackDepth", &StackController::stackDepth)
        .field("scale", &StackController::scale)
        .field("offset", &StackController::offset)
        .field("objectToStack", &StackController::objectToStack);
    // triggerEvents is not among the registered fields.
    engine::registerComponent<CollisionsTrigger>("CollisionsTrigger")
        .field("_type", &CollisionsTrigger::_type)
        .field("_tag", &CollisionsTrigger::_tag);
    engine::registerComponent<NicknamePicker>("NicknamePicker").field("nameFile", &NicknamePicker::nameFile);
    // The sprite list is not registered; onCreate builds it from spritesPath.
    engine::registerComponent<RandomSpritePicker>("RandomSpritePicker")
        .field("spritesPath", &RandomSpritePicker::spritesPath);
}

}  // namespace game
