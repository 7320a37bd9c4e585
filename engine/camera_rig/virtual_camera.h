#pragma once
// A virtual camera of the camera rig: a priority, a body that follows a target, an aim that
// looks at one, a lens, and optional noise and orbital-follow parts on the same object. It
// moves no real camera itself: the brain on the real camera shows the live virtual camera of
// the highest priority, blending when that changes.
//
//   auto& vcam = object.addComponent<VirtualCamera>();
//   vcam.priority = 10;
//   vcam.setFollow(&player); vcam.setLookAt(&player);
//   object.addComponent<OrbitalFollow>().followOffset = {0, 10, -10};

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/handle.h"

#include <vector>

namespace engine {

class Transform;

// What a virtual camera would show: where the camera is, where it looks, and its lens.
struct CameraState {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    float fieldOfView = 60;      // vertical degrees
    float orthographicSize = 5;  // half the view height
};

struct CameraLens {
    float fieldOfView = 60;
    float orthographicSize = 5;
};

// Shakes the camera of its object: a smooth random wobble of position and rotation, scaled
// by `amplitudeGain` (0 keeps the camera still).
class CameraNoise : public Component {
public:
    float amplitudeGain = 0;
    float frequencyGain = 1;
    Vec3 positionAmplitude{0.3f, 0.3f, 0.1f};  // world units at gain 1
    float rotationAmplitude = 1.5f;            // degrees at gain 1

    // The wobble at `time` seconds, at the current gain.
    Vec3 positionOffset(float time) const;
    Vec3 rotationOffset(float time) const;  // Euler degrees
};

// Places the camera at the follow target plus `followOffset`, turned `headingBias` degrees
// around the target's up axis.
class OrbitalFollow : public Component {
public:
    Vec3 followOffset{0, 10, -10};
    float headingBias = 0;  // degrees

    Vec3 offset() const;
};

class VirtualCamera : public Component {
public:
    int priority = 10;
    CameraLens lens;

    Transform* follow() const;
    Transform* lookAt() const;
    void setFollow(GameObject* target) { _follow = target; }
    void setLookAt(GameObject* target) { _lookAt = target; }
    CameraNoise* noise() const { return getComponent<CameraNoise>(); }
    OrbitalFollow* orbitalFollow() const { return getComponent<OrbitalFollow>(); }

    // The view at `time` seconds: the body (orbital follow, else the follow target's position,
    // else this object's), the aim (towards the look-at target, else this object's rotation),
    // the lens, and the noise on top.
    CameraState state(float time) const;

    // Enabled virtual cameras of the current world, in the order they were enabled.
    static const std::vector<Handle<VirtualCamera>>& live();

    void onEnable() override;
    void onDisable() override;

    Handle<GameObject> _follow;
    Handle<GameObject> _lookAt;
};

}  // namespace engine
