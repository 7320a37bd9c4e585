#pragma once
// Makes its own object the follow target of the camera with `cameraKey`, on its first frame.

#include "engine/object/component.h"
#include "game/camera/camera_key.h"

namespace game {

class CameraAttacher : public engine::Component {
public:
    CameraKey cameraKey = CameraKey::Camera1;

    void onFirstFrame() override;
};

}  // namespace game
