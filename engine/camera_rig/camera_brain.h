#pragma once
// The rig's brain, on the real camera: after every frame's updates it shows the live virtual
// camera of the highest priority (the earliest enabled among equals), writing the camera's
// position, rotation, field of view and orthographic size. When another virtual camera takes
// over, the view blends from where it was to the new one over `blendSeconds` (ease in-out).

#include "engine/camera_rig/virtual_camera.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace engine {

class Camera;

class CameraBrain : public Component {
public:
    float blendSeconds = 0.5f;

    // The brain of the current world's main camera, or null.
    static CameraBrain* main();
    // The virtual camera shown (or being blended to), or null.
    VirtualCamera* activeVirtualCamera() const { return _active.get(); }
    bool isBlending() const { return _blendLeft > 0; }
    // The highest-priority live virtual camera, or null.
    static VirtualCamera* pick();

    void afterUpdate() override;

private:
    Handle<VirtualCamera> _active;
    CameraState _from;    // the view when the blend began
    CameraState _shown;   // the view written last
    float _blendLeft = 0;
    bool _hasShown = false;
};

}  // namespace engine
