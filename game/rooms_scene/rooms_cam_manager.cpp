#include "game/rooms_scene/rooms_cam_manager.h"

#include "engine/assets/field_list.h"
#include "engine/assets/record_types.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"

namespace game {
namespace {
engine::Handle<RoomsCamManager> gCamManager;
}

RoomsCamManager* RoomsCamManager::Ins() {
    if (RoomsCamManager* live = gCamManager.get()) return live;
    engine::World* world = engine::World::current();
    if (!world) return nullptr;
    // While the level scene is being created the rig may not be active yet.
    RoomsCamManager* found = world->findFirstObjectOfType<RoomsCamManager>();
    if (!found) found = world->findFirstObjectOfType<RoomsCamManager>(engine::IncludeInactive::Yes);
    gCamManager = found;
    return found;
}

void RoomsCamManager::onCreate() {
    mainCam = getComponent<engine::Camera>();
    if (!mainCam) engine::log::warning("RoomsCamManager has no camera on its object", name());
}

engine::Camera* RoomsCamManager::Camera() const {
    if (!mainCam) mainCam = getComponent<engine::Camera>();
    return mainCam.get();
}

void RoomsCamManager::FocusAtPos(engine::Vec3 position) {
    engine::Transform& rig = transform();
    const engine::Vec3 target = position + _offset;
    engine::Tweens* tweens = engine::Tweens::current();
    if (tweens) tweens->kill(rig);
    if (!tweens || !(_focusDur > 0)) {
        rig.setPosition(target);
        return;
    }
    tweens->move(rig, target, _focusDur);
}

void RoomsCamManager::bindFields(engine::FieldBinder<RoomsCamManager>& fields) {
    fields.field("_offset", &RoomsCamManager::_offset)
        .field("_focusDur", &RoomsCamManager::_focusDur);
}

}  // namespace game
