/*
 * Moves the camera rig to a focused point, by tween where one can run and by a direct set
 * otherwise.
 */
#include "game/rooms_scene/rooms_cam_manager.h"

#include "engine/assets/field_list.h"
#include "engine/assets/record_types.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/single_instance.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"

namespace game {
namespace {
}

RoomsCamManager* RoomsCamManager::Ins() {
    return engine::sceneInstance<RoomsCamManager>();
}

void RoomsCamManager::onCreate() {
    mainCam = getComponent<engine::Camera>();
    if (!mainCam) engine::log::warning("RoomsCamManager has no camera on its object", name());
}

engine::Camera* RoomsCamManager::Camera() const {
    // Searches again while the handle is empty, which covers a call made before onCreate; hence
    // the mutable member.
    if (!mainCam) mainCam = getComponent<engine::Camera>();
    return mainCam.get();
}

void RoomsCamManager::FocusAtPos(engine::Vec3 position) {
    engine::Transform& rig = transform();
    // With the default offset, focusing (10, 0, 5) sends the rig to (10, 12, -7).
    const engine::Vec3 target = position + _offset;
    engine::Tweens* tweens = engine::Tweens::current();
    // A glide left over from an earlier focus would compete with the new one for the rig's
    // position.
    if (tweens) tweens->kill(rig);
    // Written as a negation so that a NaN duration also takes the direct set, like zero and
    // negative ones.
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
