#include "game/presentation/floating_text_3d.h"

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

}  // namespace game
