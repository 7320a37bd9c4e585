/*
 * Ties a virtual camera and its noise component to the camera manager. onCreate must find both
 * before onEnable registers the object, because AddCam compares priorities at once.
 */
#include "game/camera/camera_object.h"

#include "engine/object/game_object.h"
#include "game/camera/camera_manager.h"

namespace game {

void CameraObject::onCreate() {
    _vcam = getComponent<engine::VirtualCamera>();
    _perlin = getComponent<engine::CameraNoise>();
}

void CameraObject::onEnable() {
    if (CameraManager* manager = CameraManager::Ins()) manager->AddCam(*this);
}

void CameraObject::onDisable() {
    if (CameraManager* manager = CameraManager::Ins()) manager->RemoveCam(*this);
}

int CameraObject::Priority() const {
    engine::VirtualCamera* vcam = _vcam.get();
    // Without a virtual camera the priority reads 0, the value a replaced camera is given.
    return vcam ? vcam->priority : 0;
}

void CameraObject::SetPriority(int priority) {
    if (engine::VirtualCamera* vcam = _vcam.get()) vcam->priority = priority;
}

void CameraObject::SetFollow(engine::GameObject* target) {
    if (engine::VirtualCamera* vcam = _vcam.get()) vcam->setFollow(target);
}

}  // namespace game
