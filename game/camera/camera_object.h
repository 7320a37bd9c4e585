#pragma once
// A virtual camera known to the camera manager by its key. It registers with the manager of
// the loaded scenes (if there is one) while enabled; its priority is the virtual camera's.

#include "engine/camera_rig/virtual_camera.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "game/camera/camera_key.h"

#include <cstdint>

namespace game {

class CameraObject : public engine::Component {
public:
    CameraKey cameraKey = CameraKey::Camera1;

    engine::VirtualCamera* VCam() const { return _vcam.get(); }
    engine::CameraNoise* Perlin() const { return _perlin.get(); }
    uint64_t CamId() const { return id().key(); }
    int Priority() const;
    void SetPriority(int priority);
    void SetFollow(engine::GameObject* target);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    engine::Handle<engine::VirtualCamera> _vcam;
    engine::Handle<engine::CameraNoise> _perlin;
};

}  // namespace game
