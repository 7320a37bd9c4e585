#pragma once
// The camera test scene's two driver components, each bound to on-screen buttons.
//   RTS_CamTest: glide to a marker, resize the border box from two corner objects, switch the
//   controller's input on or off.
//   CameraTest: switch between Camera1 and Camera2, shake (with or without a duration), and
//   make one of two objects the active camera's follow target.

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/handle.h"
#include "engine/ui/button.h"

namespace game {

class RTS_CamTest : public engine::Component {
public:
    engine::Handle<engine::GameObject> _focusTarget;
    engine::Handle<engine::GameObject> _cornerMin;
    engine::Handle<engine::GameObject> _cornerMax;
    engine::Handle<engine::Button> _focusButton;
    engine::Handle<engine::Button> _resizeButton;
    engine::Handle<engine::Button> _activateButton;
    engine::Handle<engine::Button> _deactivateButton;

    void BTN_Focus();
    void BTN_ResizeBorder();
    void BTN_Activate();
    void BTN_Deactivate();

    void onFirstFrame() override;
};

class CameraTest : public engine::Component {
public:
    engine::Handle<engine::GameObject> _followObject01;
    engine::Handle<engine::GameObject> _followObject02;
    float _shakeDuration = 0.3f;
    engine::Handle<engine::Button> _camera1Button;
    engine::Handle<engine::Button> _camera2Button;
    engine::Handle<engine::Button> _startShakeButton;
    engine::Handle<engine::Button> _stopShakeButton;
    engine::Handle<engine::Button> _shakeWithDurationButton;
    engine::Handle<engine::Button> _follow01Button;
    engine::Handle<engine::Button> _follow02Button;

    // Camera1 for index 1, Camera2 for any other.
    void ChangeCamera(int cameraIndex);
    void StartCameraShake();
    void StopCameraShake();
    void ShakeCameraWithDuration(float duration);
    void SetCameraFollowObject01();
    void SetCameraFollowObject02();

    void onFirstFrame() override;

private:
    void followWithActiveKey(engine::GameObject* target);
};

}  // namespace game
