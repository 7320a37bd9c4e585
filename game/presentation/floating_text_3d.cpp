/*
 * Copies the rotation of the camera remembered at creation each time the text is enabled. A later
 * camera turn shows only at the next enable; without a camera the text keeps its rotation.
 */
#include "game/presentation/floating_text_3d.h"

#include "engine/assets/field_list.h"
#include "engine/assets/record_types.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"

namespace game {

void FloatingText3D::onCreate() {
    FloatingTextBase::onCreate();
    _cam = engine::Camera::main();
}

void FloatingText3D::onEnable() {
    if (engine::Camera* cam = _cam.get()) transform().setRotation(cam->transform().rotation());
}

void FloatingText3D::bindFields(engine::FieldBinder<FloatingText3D>& fields) {
    fields.field("_text", &FloatingText3D::_text);
}

}  // namespace game
