/*
 * Works out the view a virtual camera would show and keeps the list of enabled ones that the brain
 * picks from. The view is built in a fixed order, position, aim, lens, then noise, because the aim
 * needs the final body position and the noise needs the aim. No transform is written here.
 */
#include "engine/camera_rig/virtual_camera.h"

#include "engine/object/game_object.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::vector<Handle<VirtualCamera>> gLive;

// Smooth noise in [-1, 1]: a sum of sines at unrelated frequencies, one phase set per axis.
float wobble(float t, float phase) {
    // The weights add up to 1, which keeps the sum within the range.
    return 0.5f * std::sin(t * 7.3f + phase) + 0.3f * std::sin(t * 13.1f + phase * 2.1f) +
           0.2f * std::sin(t * 23.7f + phase * 3.7f);
}
}  // namespace

Vec3 CameraNoise::positionOffset(float time) const {
    const float t = time * frequencyGain;
    return amplitudeGain * Vec3(positionAmplitude.x * wobble(t, 0.f), positionAmplitude.y * wobble(t, 1.7f),
                                positionAmplitude.z * wobble(t, 3.1f));
}

Vec3 CameraNoise::rotationOffset(float time) const {
    const float t = time * frequencyGain;
    // The third angle swings half as far: within 0.75 degrees at amplitude 1.5 and gain 1.
    return amplitudeGain * rotationAmplitude * Vec3(wobble(t, 4.3f), wobble(t, 5.9f), 0.5f * wobble(t, 7.7f));
}

Vec3 OrbitalFollow::offset() const {
    // Turning about the up axis keeps height and distance: with Y up, (0, 10, -10) at 180 degrees
    // becomes (0, 10, 10).
    return glm::angleAxis(headingBias * kDegToRad, upAxis()) * followOffset;
}

Transform* VirtualCamera::follow() const {
    GameObject* o = _follow.get();
    return o ? &o->transform() : nullptr;
}

Transform* VirtualCamera::lookAt() const {
    GameObject* o = _lookAt.get();
    return o ? &o->transform() : nullptr;
}

CameraState VirtualCamera::state(float time) const {
    CameraState s;
    const Transform& own = transform();
    s.position = own.position();
    if (Transform* target = follow()) {
        s.position = target->position();
        if (OrbitalFollow* orbit = orbitalFollow()) s.position += orbit->offset();
    }
    s.rotation = own.rotation();
    if (Transform* target = lookAt()) {
        Vec3 towards = target->position() - s.position;
        // A target at the camera's own position gives no direction to normalize, so the object's
        // rotation stays.
        if (glm::length(towards) > 1e-5f) s.rotation = lookRotation(glm::normalize(towards));
    }
    s.fieldOfView = lens.fieldOfView;
    s.orthographicSize = lens.orthographicSize;
    if (CameraNoise* n = noise(); n && n->amplitudeGain != 0) {
        // Shifts along the camera's own axes, so it must come before the next line shakes the
        // rotation.
        s.position += s.rotation * n->positionOffset(time);
        s.rotation = s.rotation * eulerToQuat(n->rotationOffset(time));
    }
    return s;
}

const std::vector<Handle<VirtualCamera>>& VirtualCamera::live() {
    // Callers get the shared list itself, so enabling or disabling a virtual camera while looping
    // over it changes it underneath them.
    std::erase_if(gLive, [](const Handle<VirtualCamera>& h) { return !h; });
    return gLive;
}

void VirtualCamera::onEnable() {
    gLive.emplace_back(this);
}

void VirtualCamera::onDisable() {
    std::erase_if(gLive, [this](const Handle<VirtualCamera>& h) { return !h || h.get() == this; });
}

}  // namespace engine
