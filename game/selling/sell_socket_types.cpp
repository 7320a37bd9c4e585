/*
 * Registers the sale point, its two worker tasks, the sell button and the customer types with the
 * data layer, each under a fixed name.
 */
#include "game/selling/sell_socket_types.h"

#include "engine/anim/animator.h"
#include "engine/component_registry/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/selling/customer.h"
#include "game/selling/customer_manager.h"
#include "game/selling/sell_socket.h"
#include "game/selling/sell_socket_button.h"
#include "game/selling/sell_socket_button_manager.h"
#include "game/tasks/sell_socket_tasks.h"
#include "game/selling/skin_randomizer.h"
#include "game/rooms_scene/room.h"

namespace game {

void registerSellingTypes() {
    // The string is the name the type is registered under and is independent of the C++ name, so
    // renaming a class does not require changing it.
    engine::registerComponent<SellSocket>("SellSocket");
    engine::registerComponent<AI_PutConveyorTask>("AI_PutConveyorTask");
    engine::registerComponent<AI_GetConveyorTask>("AI_GetConveyorTask");
    engine::registerComponent<SellSocketButton>("SellSocketButton");
    engine::registerComponent<SellSocketButtonManager>("SellSocketButtonManager");
    engine::registerComponent<CustomerManager>("CustomerManager");
    engine::registerComponent<Customer>("Customer");
    // These two are plain structs, not components: SkinRandomizer's skinData field holds SkinData
    // values, and each of those holds PropData groups.
    engine::registerStruct<PropData>("PropData");
    engine::registerStruct<SkinData>("SkinData");
    engine::registerComponent<SkinRandomizer>("SkinRandomizer");
}

}  // namespace game
