/*
 * Asks the camera manager, if there is one, to make this object a camera's follow target.
 */
#include "game/camera/camera_attacher.h"

#include "engine/object/game_object.h"
#include "game/camera/camera_manager.h"

namespace game {

void CameraAttacher::onFirstFrame() {
    if (CameraManager* manager = CameraManager::Ins()) manager->SetFollowObject(&gameObject(), cameraKey);
}

}  // namespace game
