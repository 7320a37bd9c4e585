#pragma once
// The registry of the level's virtual cameras: the active one, opening a camera by key (its
// priority goes to 10, the one it replaces drops to 0), shaking the active camera through its
// noise gain, and what a camera follows. The rig's brain shows the camera of the highest
// priority, so the active camera is the one on screen.

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "game/camera/camera_key.h"

#include <vector>

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class CameraObject;

class CameraManager : public engine::Component {
public:
    // The stored manager, else the first one of the loaded scenes; null when there is none.
    static CameraManager* Ins();

    engine::Camera* mainCamera() const;
    CameraObject* activeCamera() const;
    const std::vector<engine::Handle<CameraObject>>& camDataList() const { return _camDataList; }

    // Appends, then the highest priority becomes active (the earliest registered among equals).
    void AddCam(CameraObject& newCam);
    void RemoveCam(CameraObject& delCam);
    void OpenCamera(CameraKey cameraKey);
    void OpenCamera(const CameraObject& cameraObject);
    void StartShake(float amplitudeGain = 1.0f);
    void StopShake();
    void ShakeWithDuration(float amplitudeGain = 1.0f, float duration = 0.3f);
    // The first registered camera with the key follows `followObj`; a warning when none has
    // the key, and when several have it.
    void SetFollowObject(engine::GameObject* followObj, CameraKey cameraKey);

    void onCreate() override;

private:
    void activateHighest();
    void open(CameraObject* target, const char* missing);

    engine::Handle<engine::Camera> _mainCamera;
    engine::Handle<CameraObject> _activeCamera;
    std::vector<engine::Handle<CameraObject>> _camDataList;
};

}  // namespace game
