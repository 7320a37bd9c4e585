/*
 * Each frame picks a virtual camera, evaluates its state and writes the result to this object's
 * transform and, if it has one, its Camera. The view last written is kept as the start of the next
 * blend, so a switch in the middle of a blend carries on from what is on screen. With no live
 * virtual camera the last view stays.
 */
#include "engine/camera_rig/camera_brain.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"

namespace engine {
namespace {
// Flat at both ends, so a blend starts and stops without a jolt; 0.25 gives about 0.156.
float easeInOut(float t) {
    return t * t * (3 - 2 * t);
}

CameraState blend(const CameraState& a, const CameraState& b, float t) {
    CameraState s;
    s.position = glm::mix(a.position, b.position, t);
    s.rotation = glm::slerp(a.rotation, b.rotation, t);
    s.fieldOfView = lerp(a.fieldOfView, b.fieldOfView, t);
    s.orthographicSize = lerp(a.orthographicSize, b.orthographicSize, t);
    return s;
}
}  // namespace

CameraBrain* CameraBrain::main() {
    Camera* camera = Camera::main();
    return camera ? camera->getComponent<CameraBrain>() : nullptr;
}

VirtualCamera* CameraBrain::pick() {
    VirtualCamera* best = nullptr;
    for (const auto& handle : VirtualCamera::live()) {
        VirtualCamera* v = handle.get();
        if (v && (!best || v->priority > best->priority)) best = v;
    }
    return best;
}

void CameraBrain::afterUpdate() {
    VirtualCamera* next = pick();
    if (!next) return;
    const float time = float(world().time().time);
    const float dt = float(world().time().deltaTime);
    if (next != _active.get()) {
        // The very first view has nothing to blend from, so it cuts straight in.
        _from = _hasShown ? _shown : next->state(time);
        _blendLeft = _hasShown && blendSeconds > 0 ? blendSeconds : 0;
        _active = next;
    }
    CameraState target = next->state(time);
    if (_blendLeft > 0) {
        // Counting down first makes the switching frame move already: with 0.5 seconds and a 0.1
        // frame, 0.4 is left, t is 0.2 and eases to 0.104. The target is evaluated afresh each
        // frame, so the blend homes in on a moving camera.
        _blendLeft = std::max(0.f, _blendLeft - dt);
        target = blend(_from, target, easeInOut(1 - _blendLeft / blendSeconds));
    }
    _shown = target;
    _hasShown = true;
    Transform& t = transform();
    t.setPosition(target.position);
    t.setRotation(target.rotation);
    if (Camera* camera = getComponent<Camera>()) {
        camera->fieldOfView = target.fieldOfView;
        camera->orthographicSize = target.orthographicSize;
    }
}

}  // namespace engine
