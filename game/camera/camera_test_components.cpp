/*
 * Connects the test buttons to the camera controller and the camera manager. Both components
 * attach their handlers at the first frame, and each handler looks up its controller or manager
 * when clicked, so a missing one makes the click do nothing.
 */
#include "game/camera/camera_test_components.h"

#include "game/camera/camera_controller_rts.h"
#include "game/camera/camera_manager.h"
#include "game/camera/camera_object.h"

namespace game {
namespace {
// Attaches a method without parameters to a button's click. An unset button is skipped, so a scene
// may leave some out.
template <class C>
void bind(const engine::Handle<engine::Button>& button, C* owner, void (C::*method)()) {
    if (engine::Button* b = button.get()) b->onClick.add(owner, method);
}
}  // namespace

void RTS_CamTest::onFirstFrame() {
    bind(_focusButton, this, &RTS_CamTest::BTN_Focus);
    bind(_resizeButton, this, &RTS_CamTest::BTN_ResizeBorder);
    bind(_activateButton, this, &RTS_CamTest::BTN_Activate);
    bind(_deactivateButton, this, &RTS_CamTest::BTN_Deactivate);
}

void RTS_CamTest::BTN_Focus() {
    CameraControllerRTS* controller = CameraControllerRTS::Ins();
    if (controller && _focusTarget) controller->FocusCamToPos(_focusTarget->transform().position());
}

void RTS_CamTest::BTN_ResizeBorder() {
    CameraControllerRTS* controller = CameraControllerRTS::Ins();
    // The corners may be given in either order: the box centre is their average and its size comes
    // from distances.
    if (controller && _cornerMin && _cornerMax)
        controller->ResizeBorderCollider(_cornerMin->transform().position(), _cornerMax->transform().position());
}

void RTS_CamTest::BTN_Activate() {
    if (CameraControllerRTS* controller = CameraControllerRTS::Ins()) controller->SetActive(true);
}

void RTS_CamTest::BTN_Deactivate() {
    // This stops the controller's easing as well as its input, so a glide under way freezes until
    // it is activated again.
    if (CameraControllerRTS* controller = CameraControllerRTS::Ins()) controller->SetActive(false);
}

void CameraTest::onFirstFrame() {
    // ChangeCamera needs an argument, so a lambda supplies it where `bind` could not.
    if (engine::Button* b = _camera1Button.get()) b->onClick.add(this, [this] { ChangeCamera(1); });
    if (engine::Button* b = _camera2Button.get()) b->onClick.add(this, [this] { ChangeCamera(2); });
    bind(_startShakeButton, this, &CameraTest::StartCameraShake);
    bind(_stopShakeButton, this, &CameraTest::StopCameraShake);
    // The duration is read at the click, so a value changed while running takes effect.
    if (engine::Button* b = _shakeWithDurationButton.get())
        b->onClick.add(this, [this] { ShakeCameraWithDuration(_shakeDuration); });
    bind(_follow01Button, this, &CameraTest::SetCameraFollowObject01);
    bind(_follow02Button, this, &CameraTest::SetCameraFollowObject02);
}

void CameraTest::ChangeCamera(int cameraIndex) {
    if (CameraManager* manager = CameraManager::Ins())
        manager->OpenCamera(cameraIndex == 1 ? CameraKey::Camera1 : CameraKey::Camera2);
}

void CameraTest::StartCameraShake() {
    if (CameraManager* manager = CameraManager::Ins()) manager->StartShake(1);
}

void CameraTest::StopCameraShake() {
    if (CameraManager* manager = CameraManager::Ins()) manager->StopShake();
}

void CameraTest::ShakeCameraWithDuration(float duration) {
    if (CameraManager* manager = CameraManager::Ins()) manager->ShakeWithDuration(1, duration);
}

// The active camera's key is passed on, not the camera itself, so if several cameras share that
// key the first registered one gets the target.
void CameraTest::followWithActiveKey(engine::GameObject* target) {
    CameraManager* manager = CameraManager::Ins();
    CameraObject* active = manager ? manager->activeCamera() : nullptr;
    if (active) manager->SetFollowObject(target, active->cameraKey);
}

void CameraTest::SetCameraFollowObject01() {
    followWithActiveKey(_followObject01.get());
}

void CameraTest::SetCameraFollowObject02() {
    followWithActiveKey(_followObject02.get());
}

}  // namespace game
