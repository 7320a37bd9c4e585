/*
 * Turns mouse and touch input into a target point, heading and zoom, and eases the camera toward
 * them frame by frame. onFirstFrame looks up the camera handles and starting values; onUpdate then
 * drops presses that began on the interface and runs pan, rotate and zoom. Pan and rotate share
 * _lastMousePosition, each resetting it when its own button goes down, so a new drag starts from
 * zero. FocusCamToPos clears _isActive, which halts the whole update, and its arrival step sets it
 * again.
 */
#include "game/camera/camera_controller_rts.h"

#include "engine/camera_rig/virtual_camera.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/single_instance.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/tween/tweens.h"
#include "engine/ui/event_system.h"
#include "game/camera/camera_manager.h"
#include "game/camera/camera_object.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// Gives the share of the remaining distance to cover this frame. Factor 4 with dt 0.02 gives 0.08;
// with dt 0.5 it would give 2, and the clamp to 1 makes a long frame land on the target instead of
// overshooting it.
float smoothing(float factor, float dt) {
    return std::clamp(factor * dt, 0.f, 1.f);
}

// `v` scaled to `length`, keeping its direction; a vector shorter than 1e-5 becomes zero.
engine::Vec3 withLength(engine::Vec3 v, float length) {
    float l = glm::length(v);
    return l < 1e-5f ? engine::Vec3(0) : v * (length / l);
}

// Dropping the height and rescaling to length 1 keeps panning speed independent of the camera's
// pitch. A vector pointing straight up or down becomes zero.
engine::Vec3 flat(engine::Vec3 v) {
    v.y = 0;
    return withLength(v, 1);
}

// Degrees from `a` to `b`, counter-clockwise positive; 0 for (near) zero vectors.
float signedAngle(engine::Vec2 a, engine::Vec2 b) {
    if (double(glm::dot(a, a)) * double(glm::dot(b, b)) < 1e-15) return 0;
    // The cross product and dot product carry the same length factor, so neither vector has to be
    // normalised: from (1, 0) to (0, 1) they are 1 and 0, which gives 90.
    return std::atan2(a.x * b.y - a.y * b.x, glm::dot(a, b)) * engine::kRadToDeg;
}

bool moved(const engine::Touch& t) {
    return t.phase == engine::TouchPhase::Moved;
}
}  // namespace

CameraControllerRTS* CameraControllerRTS::Ins() {
    return engine::sceneInstance<CameraControllerRTS>();
}

void CameraControllerRTS::onFirstFrame() {
    CameraManager* manager = CameraManager::Ins();
    if (manager) _mainCamera = manager->mainCamera();
    if (!_mainCamera) _mainCamera = engine::Camera::main();
    engine::GameObject* follow = _camFollow.get();
    // Without this the first update would start easing the followed object toward the origin, the
    // default target.
    if (follow) _targetPos = follow->transform().position();
    CameraObject* active = manager ? manager->activeCamera() : nullptr;
    _mainCam = active ? active->VCam() : nullptr;
    if (engine::VirtualCamera* vcam = _mainCam.get()) {
        vcam->setFollow(follow);
        vcam->setLookAt(follow);
        _orbital = vcam->orbitalFollow();
    }
    // The view starts fully zoomed out, with current and target equal so that nothing eases at
    // first. The flag below is set directly, so listeners get no event for the starting state.
    _curZoom = _targetZoom = _zoomMax;
    if (engine::OrbitalFollow* orbit = _orbital.get()) orbit->followOffset = withLength(orbit->followOffset, _curZoom);
    _isZoomOut = _curZoom >= _zoomThreshold;
}

engine::Vec2 CameraControllerRTS::pointer() const {
    engine::Input* input = engine::Input::current();
    if (!input) return {0, 0};
    return input->touchCount() > 0 ? input->touch(0).position : input->pointerPosition();
}

bool CameraControllerRTS::IsPointerOverUIObject() const {
    engine::EventSystem* events = engine::EventSystem::current();
    return events && events->raycast(pointer()) != nullptr;
}

void CameraControllerRTS::onUpdate() {
    engine::Input* input = engine::Input::current();
    if (!_isActive || !input) return;
    const bool held = input->pointerHeld(engine::PointerButton::Primary) || input->touchCount() > 0;
    // The block lasts until every button press and touch that counts as held is gone. Returning
    // here pauses the easing too, not just the input.
    if (_isOnUIObject) {
        if (held) return;
        _isOnUIObject = false;
    }
    bool began = input->pointerDown(engine::PointerButton::Primary);
    for (int i = 0; i < input->touchCount(); ++i) began = began || input->touch(i).phase == engine::TouchPhase::Began;
    if (began && IsPointerOverUIObject()) {
        _isOnUIObject = true;
        return;
    }
    const float dt = float(world().time().deltaTime);
    pan(dt);
    rotate(dt);
    zoom(dt);
}

void CameraControllerRTS::pan(float dt) {
    engine::Input& input = *engine::Input::current();
    engine::GameObject* follow = _camFollow.get();
    // Two fingers belong to rotate and zoom. The flag makes the next frame with fewer fingers
    // restart the drag at the current position; otherwise the distance from the old point would be
    // panned in one jump.
    if (input.touchCount() >= 2) {
        _nextTouchDragStartPoint = true;
        return;
    }
    const engine::Vec2 p = pointer();
    if (input.pointerDown(engine::PointerButton::Primary) || _nextTouchDragStartPoint) {
        _lastMousePosition = p;
        _nextTouchDragStartPoint = false;
    }
    if (input.pointerHeld(engine::PointerButton::Primary) || input.touchCount() == 1) {
        // The drag speed enters here and again below, so doubling it pans four times as far. At
        // speed 25 on a 1000 pixel wide screen, 40 pixels give a delta of 1, and with dt 0.02 the
        // target moves 0.5 units, against the drag.
        const float perPixel = _dragSpeed / float(engine::Screen::width());
        const engine::Vec2 delta = (p - _lastMousePosition) * perPixel;
        _lastMousePosition = p;
        engine::Camera* camera = _mainCamera.get();
        engine::Vec3 forward = camera ? flat(camera->transform().forward()) : engine::forwardAxis();
        engine::Vec3 right = camera ? camera->transform().right() : engine::rightAxis();
        _targetPos -= (forward * delta.y + right * delta.x) * _dragSpeed * dt;
        if (engine::BoxCollider* border = _borderCollider.get()) _targetPos = border->closestPoint(_targetPos);
    }
    // This runs without any press as well, so the object goes on gliding to its target after the
    // drag ends.
    if (follow) {
        engine::Vec3 at = follow->transform().position();
        follow->transform().setPosition(at + (_targetPos - at) * smoothing(_dragSmoothFactor, dt));
    }
}

void CameraControllerRTS::rotate(float dt) {
    engine::Input& input = *engine::Input::current();
    const engine::Vec2 p = input.pointerPosition();
    if (input.pointerDown(engine::PointerButton::Secondary)) _lastMousePosition = p;
    if (input.pointerHeld(engine::PointerButton::Secondary)) {
        // The rotate speed counts twice here. At speed 1 on a 1000 pixel wide screen, a 100 pixel
        // drag adds 1 to the target rotation.
        _targetRotation += (p.x - _lastMousePosition.x) * (_rotateSpeed / float(engine::Screen::width())) * 10 *
                           _rotateSpeed;
        _lastMousePosition = p;
    }
    if (input.touchCount() >= 2) {
        const engine::Touch& a = input.touch(0);
        const engine::Touch& b = input.touch(1);
        if (moved(a) || moved(b)) {
            // The first moving frame of a twist only records the fingers, so its angle is 0;
            // positions left from an earlier twist would turn the view abruptly.
            if (!_isRotating) {
                _lastTouchPosition1 = a.position;
                _lastTouchPosition2 = b.position;
                _isRotating = true;
            }
            _targetRotation += signedAngle(_lastTouchPosition2 - _lastTouchPosition1, b.position - a.position) *
                               _rotateSpeed;
            _lastTouchPosition1 = a.position;
            _lastTouchPosition2 = b.position;
        }
    } else {
        _isRotating = false;
    }
    // The target rotation is not wrapped at a full turn, so the heading eases through the whole
    // angle and does not take a shorter way round.
    if (engine::OrbitalFollow* orbit = _orbital.get())
        orbit->headingBias += (_targetRotation - orbit->headingBias) * smoothing(_rotateSmoothFactor, dt);
    engine::BoxCollider* border = _borderCollider.get();
    engine::VirtualCamera* vcam = _mainCam.get();
    if (border && vcam) {
        // The border box turns with the view's heading but stays upright, because the height is
        // dropped. When the view points straight down there is no heading left, and the box keeps
        // its rotation.
        engine::Vec3 forward = flat(vcam->state(float(world().time().time)).rotation * engine::forwardAxis());
        if (glm::length(forward) > 0) border->transform().setRotation(engine::lookRotation(forward));
    }
}

void CameraControllerRTS::zoom(float dt) {
    engine::Input& input = *engine::Input::current();
    // Each frame with wheel movement counts as one step of 1, however far the wheel turned.
    if (input.wheel() > 0) _targetZoom -= 1;
    if (input.wheel() < 0) _targetZoom += 1;
    if (input.touchCount() == 2) {
        const engine::Touch& a = input.touch(0);
        const engine::Touch& b = input.touch(1);
        if (moved(a) || moved(b)) {
            // The previous finger distance is rebuilt from the deltas. Fingers now at x 100 and
            // 300 that moved by -10 and +10 were 180 apart and are 200 apart, so they spread: the
            // amount is 20 * 0.05 = 1, and the target zoom drops by 1.
            float previous = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
            float current = glm::length(a.position - b.position);
            _touchesPrevPosDifference = previous;
            float amount = glm::length(a.deltaPosition - b.deltaPosition) * _touchZoomSpeed;
            _targetZoom += previous < current ? -amount : amount;
        }
    }
    _targetZoom = std::clamp(_targetZoom, _zoomMin, _zoomMax);
    _curZoom += (_targetZoom - _curZoom) * smoothing(_zoomSmoothFactor, dt);
    // The event follows the eased zoom, not the target, and the flag limits it to one call per
    // crossing. Going from 30 toward 5 with the threshold at 27, it fires false once, in the first
    // frame at 27 or below.
    if (_curZoom > _zoomThreshold && !_isZoomOut) {
        _isZoomOut = true;
        onCameraZoomChange.invoke(true);
    } else if (_curZoom <= _zoomThreshold && _isZoomOut) {
        _isZoomOut = false;
        onCameraZoomChange.invoke(false);
    }
    applyZoom();
}

// An orthographic view is sized through its lens, since distance does not change its scale;
// otherwise the orbit offset is shortened or lengthened along its direction. That offset must not
// reach zero length, as its direction would be lost and later zooming could not restore it.
void CameraControllerRTS::applyZoom() {
    engine::Camera* camera = _mainCamera.get();
    engine::VirtualCamera* vcam = _mainCam.get();
    if (camera && vcam && camera->projection == engine::Camera::Projection::Orthographic)
        vcam->lens.orthographicSize = _curZoom;
    else if (engine::OrbitalFollow* orbit = _orbital.get())
        orbit->followOffset = withLength(orbit->followOffset, _curZoom);
}

engine::Vec2 CameraControllerRTS::CalculateColliderSize(engine::Vec3 minPos, engine::Vec3 maxPos) {
    // Takes the longer of the two distances, each including the height difference, as the side of
    // a square. Corners (0, 0, 0) and (30, 0, 40) give 30 and 40, so the result is 40 by 40.
    float s = std::max(glm::distance(minPos, engine::Vec3(maxPos.x, maxPos.y, minPos.z)),
                       glm::distance(minPos, engine::Vec3(minPos.x, maxPos.y, maxPos.z)));
    return {s, s};
}

void CameraControllerRTS::ResizeBorderCollider(engine::Vec3 minPos, engine::Vec3 maxPos) {
    _minPos = minPos;
    _maxPos = maxPos;
    engine::BoxCollider* border = _borderCollider.get();
    if (!border) return;
    border->transform().setPosition((minPos + maxPos) * 0.5f);
    engine::Vec2 size = CalculateColliderSize(minPos, maxPos);
    border->size = {size.x + 4, 1, size.y + 4};
}

void CameraControllerRTS::FocusCamToPos(engine::Vec3 pos, std::function<void()> onFocusEnd) {
    engine::GameObject* follow = _camFollow.get();
    // Input stays off during the glide, because pan would otherwise write the same object's
    // position as the tween does.
    _isActive = false;
    // The tween may outlive the controller, so the step holds a handle and checks it. It takes the
    // arrival point as the new pan target before input returns; otherwise pan would pull the
    // object back to the old one.
    auto arrive = [self = engine::Handle<CameraControllerRTS>(*this), onFocusEnd = std::move(onFocusEnd)] {
        CameraControllerRTS* controller = self.get();
        if (!controller) return;
        if (engine::GameObject* f = controller->_camFollow.get()) controller->_targetPos = f->transform().position();
        controller->_isActive = true;
        if (onFocusEnd) onFocusEnd();
    };
    engine::Tweens* tweens = engine::Tweens::current();
    // With no positive speed the division below has no usable result, so the object is placed at
    // once. Even without an object or tweens, input is restored and the callback runs before this
    // call returns.
    if (!follow || !tweens || !(_focusSpeed > 0)) {
        if (follow) follow->transform().setPosition(pos);
        arrive();
        return;
    }
    // At 7 units per second, a distance of 14 takes 2 seconds.
    float seconds = glm::distance(follow->transform().position(), pos) / _focusSpeed;
    tweens->kill(follow->transform());
    tweens->move(follow->transform(), pos, seconds).setEase(engine::Ease::InOutCubic).onComplete(std::move(arrive));
}

}  // namespace game
