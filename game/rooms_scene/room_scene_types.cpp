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
namespace {

template <class T>
engine::FieldBinder<T> roomFields(engine::FieldBinder<T> binder) {
    return binder.field("_roomSO", &T::_roomSO)
        .field("_room", &T::_room)
        .field("_roomLock", &T::_roomLock)
        .field("_managerAssignButtonPos", &T::_managerAssignButtonPos)
        .field("_refreshNavMesh", &T::_refreshNavMesh)
        .field("_navMeshSurface", &T::_navMeshSurface)
        .field("_productionPlatform", &T::_productionPlatform)
        .field("_workers", &T::_workers);
}

}  // namespace

void registerRoomSceneTypes() {
    engine::registerStruct<Platforms>("Platforms").field("platforms", &Platforms::platforms);
    roomFields(engine::registerComponent<Room>("Room"));
    roomFields(engine::registerComponent<RoomDouble>("RoomDouble"))
        .field("_secondWorkers", &RoomDouble::_secondWorkers);
    engine::registerComponent<RoomsManager>("RoomsManager");
    engine::registerComponent<SwipeDetector>("SwipeDetector")
        .field("minSwipeDistance", &SwipeDetector::minSwipeDistance);
    engine::registerComponent<RoomsCamManager>("RoomsCamManager")
        .field("_offset", &RoomsCamManager::_offset)
        .field("_focusDur", &RoomsCamManager::_focusDur);
    engine::registerComponent<ActivateWithRoom>("ActivateWithRoom")
        .field("_requiredRoomId", &ActivateWithRoom::_requiredRoomId);
}

}  // namespace game
