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
    engine::registerComponent<SellSocket>("SellSocket").field("_productId", &SellSocket::_productId);
    engine::registerComponent<AI_PutConveyorTask>("AI_PutConveyorTask")
        .field("managerAr", &AI_Task::managerAr)
        .field("priority", &AI_Task::priority)
        .field("_taskPos", &AI_Task::_taskPos);
    engine::registerComponent<AI_GetConveyorTask>("AI_GetConveyorTask")
        .field("managerAr", &AI_Task::managerAr)
        .field("priority", &AI_Task::priority)
        .field("_taskPos", &AI_Task::_taskPos);
    engine::registerComponent<SellSocketButton>("SellSocketButton")
        .field("costIcon", &SellSocketButton::costIcon)
        .field("earnText", &SellSocketButton::earnText)
        .field("sellButton", &SellSocketButton::sellButton);
    engine::registerComponent<SellSocketButtonManager>("SellSocketButtonManager")
        .field("room", &SellSocketButtonManager::room)
        .field("followOffset", &SellSocketButtonManager::followOffset)
        .field("canvasHolder", &SellSocketButtonManager::canvasHolder)
        .field("prefButton", &SellSocketButtonManager::prefButton);
    engine::registerComponent<CustomerManager>("CustomerManager")
        .field("_customer_PRF", &CustomerManager::_customer_PRF)
        .field("_maxCustomerCount", &CustomerManager::_maxCustomerCount)
        .field("_spawnDelay", &CustomerManager::_spawnDelay)
        .field("_lineOffset", &CustomerManager::_lineOffset)
        .field("_customersParent", &CustomerManager::_customersParent)
        .field("_spawnPos", &CustomerManager::_spawnPos)
        .field("_linePos", &CustomerManager::_linePos)
        .field("_leavePos", &CustomerManager::_leavePos);
    engine::registerComponent<Customer>("Customer")
        .field("_moveSpeed", &Customer::_moveSpeed)
        .field("_objCarryingPos", &Customer::_objCarryingPos);
    engine::registerStruct<PropData>("PropData").field("props", &PropData::props);
    engine::registerStruct<SkinData>("SkinData")
        .field("chatBody", &SkinData::chatBody)
        .field("propGroup", &SkinData::propGroup);
    engine::registerComponent<SkinRandomizer>("SkinRandomizer")
        .field("skinData", &SkinRandomizer::skinData)
        .field("bodyIndex", &SkinRandomizer::bodyIndex)
        .field("setIndex", &SkinRandomizer::setIndex);
}

}  // namespace game
