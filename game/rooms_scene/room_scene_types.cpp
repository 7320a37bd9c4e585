/*
 * Registers the room scene types with the engine under their names, Platforms as a struct because
 * it is a plain value held in a Room's list, the others as components.
 */
#include "game/rooms_scene/room_scene_types.h"

#include "engine/assets/record_types.h"
#include "engine/nav/nav_surface.h"
#include "engine/component_registry/component_registry.h"
#include "game/rooms_scene/activate_with_room.h"
#include "game/rooms_scene/room.h"
#include "game/rooms_scene/room_double.h"
#include "game/rooms_scene/rooms_cam_manager.h"
#include "game/rooms_scene/rooms_manager.h"
#include "game/rooms_scene/swipe.h"

namespace game {
// Registration goes by concrete type: RoomDouble has its own line although it derives from Room.
void registerRoomSceneTypes() {
    engine::registerStruct<Platforms>("Platforms");
    engine::registerComponent<Room>("Room");
    engine::registerComponent<RoomDouble>("RoomDouble");
    engine::registerComponent<RoomsManager>("RoomsManager");
    engine::registerComponent<SwipeDetector>("SwipeDetector");
    engine::registerComponent<RoomsCamManager>("RoomsCamManager");
    engine::registerComponent<ActivateWithRoom>("ActivateWithRoom");
}

}  // namespace game
