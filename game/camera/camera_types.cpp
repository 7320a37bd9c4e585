/*
 * Ties the camera components to the text names that stored data uses for them. One function
 * registers the types one after another, and each chain of field calls pairs a quoted name with a
 * member pointer, which lets a stored value reach the right member of an object. It keeps no state
 * and creates no camera, and it has to run before anything looks these names up.
 */
#include "game/camera/camera_types.h"

#include "engine/assets/enum_names.h"
#include "engine/component_registry/component_registry.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/physics/collider.h"
#include "game/camera/camera_attacher.h"
#include "game/camera/camera_controller_rts.h"
#include "game/camera/camera_manager.h"
#include "game/camera/camera_object.h"
#include "game/camera/camera_test_components.h"

#include <string>

namespace game {

// The quoted names are independent of the C++ ones. Renaming a member forces a change to its
// pointer, but the string must stay as it is, or data written under the old name no longer finds
// the field.
void registerCameraTypes() {
    using C = CameraControllerRTS;
    engine::registerComponent<CameraObject>("CameraObject").field("cameraKey", &CameraObject::cameraKey);
    // Registered by type name alone: with no field calls, this registration exposes none of its
    // members by name.
    engine::registerComponent<CameraManager>("CameraManager");
    engine::registerComponent<CameraAttacher>("CameraAttacher").field("cameraKey", &CameraAttacher::cameraKey);
    // The alias only shortens the member pointers; the name data has to use is still the quoted
    // one.
    engine::registerComponent<C>("CameraControllerRTS")
        .field("_camFollow", &C::_camFollow)
        .field("_dragSpeed", &C::_dragSpeed)
        .field("_dragSmoothFactor", &C::_dragSmoothFactor)
        .field("_rotateSpeed", &C::_rotateSpeed)
        .field("_rotateSmoothFactor", &C::_rotateSmoothFactor)
        .field("_touchZoomSpeed", &C::_touchZoomSpeed)
        .field("_zoomSmoothFactor", &C::_zoomSmoothFactor)
        .field("_zoomMax", &C::_zoomMax)
        .field("_zoomMin", &C::_zoomMin)
        .field("_zoomThreshold", &C::_zoomThreshold)
        .field("_borderCollider", &C::_borderCollider)
        .field("_sizeFactor", &C::_sizeFactor)
        .field("_focusSpeed", &C::_focusSpeed);
    engine::registerComponent<RTS_CamTest>("RTS_CamTest")
        .field("_focusTarget", &RTS_CamTest::_focusTarget)
        .field("_cornerMin", &RTS_CamTest::_cornerMin)
        .field("_cornerMax", &RTS_CamTest::_cornerMax)
        .field("_focusButton", &RTS_CamTest::_focusButton)
        .field("_resizeButton", &RTS_CamTest::_resizeButton)
        .field("_activateButton", &RTS_CamTest::_activateButton)
        .field("_deactivateButton", &RTS_CamTest::_deactivateButton);
    engine::registerComponent<CameraTest>("CameraTest")
        .field("_followObject01", &CameraTest::_followObject01)
        .field("_followObject02", &CameraTest::_followObject02)
        .field("_shakeDuration", &CameraTest::_shakeDuration)
        .field("_camera1Button", &CameraTest::_camera1Button)
        .field("_camera2Button", &CameraTest::_camera2Button)
        .field("_startShakeButton", &CameraTest::_startShakeButton)
        .field("_stopShakeButton", &CameraTest::_stopShakeButton)
        .field("_shakeWithDurationButton", &CameraTest::_shakeWithDurationButton)
        .field("_follow01Button", &CameraTest::_follow01Button)
        .field("_follow02Button", &CameraTest::_follow02Button);
}

}  // namespace game
