/*
 * Ties the rig's components and their fields to the names that data uses. The strings are separate
 * from the members, so a member can be renamed freely, while changing a string stops existing data
 * from matching.
 */
#include "engine/camera_rig/camera_rig_types.h"

#include "engine/camera_rig/camera_brain.h"
#include "engine/camera_rig/virtual_camera.h"
#include "engine/component_registry/component_registry.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/assets/field_list.h"

namespace engine {

void registerCameraRigTypes() {
    // A plain struct, not a component; registered ahead of VirtualCamera, whose lens field has
    // this type.
    registerStruct<CameraLens>("CameraLens")
        .field("fieldOfView", &CameraLens::fieldOfView)
        .field("orthographicSize", &CameraLens::orthographicSize);
    // The two targets are object handles, named in data without the underscore.
    registerComponent<VirtualCamera>("VirtualCamera")
        .field("priority", &VirtualCamera::priority)
        .field("lens", &VirtualCamera::lens)
        .field("follow", &VirtualCamera::_follow)
        .field("lookAt", &VirtualCamera::_lookAt);
    registerComponent<CameraNoise>("CameraNoise")
        .field("amplitudeGain", &CameraNoise::amplitudeGain)
        .field("frequencyGain", &CameraNoise::frequencyGain)
        .field("positionAmplitude", &CameraNoise::positionAmplitude)
        .field("rotationAmplitude", &CameraNoise::rotationAmplitude);
    registerComponent<OrbitalFollow>("OrbitalFollow")
        .field("followOffset", &OrbitalFollow::followOffset)
        .field("headingBias", &OrbitalFollow::headingBias);
    // Only the blend time is data; the active camera and blend progress are run-time state.
    registerComponent<CameraBrain>("CameraBrain").field("blendSeconds", &CameraBrain::blendSeconds);
}

}  // namespace engine
