#pragma once
// A strategy-game camera: dragging pans the followed point (kept inside the border box),
// the secondary mouse button or a two-finger twist rotates the view around it, the wheel or a
// pinch zooms between `_zoomMin` and `_zoomMax`. A press that begins on the interface moves
// nothing until it is released. `FocusCamToPos` glides the point somewhere with input off.
// It drives the virtual camera active at its first frame: follow and look-at targets, the
// orbital heading and offset length, or the orthographic size for an orthographic camera.

#include "engine/event/event.h"
#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"

#include <functional>

namespace engine {
class BoxCollider;
class Camera;
class GameObject;
class OrbitalFollow;
class VirtualCamera;
}  // namespace engine

namespace game {

class CameraControllerRTS : public engine::Component {
public:
    // The stored controller, else the first one of the loaded scenes; null when there is none.
    static CameraControllerRTS* Ins();

    engine::Event<bool> onCameraZoomChange;  // true: zoomed out past the threshold
    engine::Handle<engine::GameObject> _camFollow;
    float _dragSpeed = 25;
    float _dragSmoothFactor = 4;
    float _rotateSpeed = 1;
    float _rotateSmoothFactor = 5;
    float _touchZoomSpeed = 0.05f;
    float _zoomSmoothFactor = 10;
    float _zoomMax = 30;
    float _zoomMin = 5;
    float _zoomThreshold = 27;
    engine::Handle<engine::BoxCollider> _borderCollider;
    float _sizeFactor = 1;  // not used
    float _focusSpeed = 7;  // units per second

    void SetActive(bool isActive) { _isActive = isActive; }
    bool isActive() const { return _isActive; }
    void FocusCamToPos(engine::Vec3 pos, std::function<void()> onFocusEnd = nullptr);
    void ResizeBorderCollider(engine::Vec3 minPos, engine::Vec3 maxPos);
    static engine::Vec2 CalculateColliderSize(engine::Vec3 minPos, engine::Vec3 maxPos);
    bool IsPointerOverUIObject() const;

    float curZoom() const { return _curZoom; }
    float targetZoom() const { return _targetZoom; }
    float targetRotation() const { return _targetRotation; }
    engine::Vec3 targetPos() const { return _targetPos; }
    bool isZoomOut() const { return _isZoomOut; }

    void onFirstFrame() override;
    void onUpdate() override;

private:
    void pan(float dt);
    void rotate(float dt);
    void zoom(float dt);
    void applyZoom();
    engine::Vec2 pointer() const;

    engine::Handle<engine::Camera> _mainCamera;
    engine::Handle<engine::VirtualCamera> _mainCam;
    engine::Handle<engine::OrbitalFollow> _orbital;
    engine::Vec2 _lastMousePosition{0, 0};
    engine::Vec2 _lastTouchPosition1{0, 0};
    engine::Vec2 _lastTouchPosition2{0, 0};
    engine::Vec3 _targetPos{0, 0, 0};
    engine::Vec3 _minPos{0, 0, 0};
    engine::Vec3 _maxPos{0, 0, 0};
    float _touchesPrevPosDifference = 0;
    float _curZoom = 30;
    float _targetZoom = 30;
    float _targetRotation = 0;
    bool _isRotating = false;
    bool _isOnUIObject = false;
    bool _nextTouchDragStartPoint = false;
    bool _isZoomOut = false;
    bool _isActive = true;
};

}  // namespace game
