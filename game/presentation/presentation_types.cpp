#include "game/presentation/presentation_types.h"

#include "engine/component_registry/handle_codec.h"
#include "engine/assets/record_types.h"
#include "engine/component_registry/component_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/presentation/canvas_controller.h"
#include "game/presentation/canvas_particle_manager.h"
#include "game/presentation/floating_text_3d_icon.h"
#include "game/presentation/floating_text_manager.h"
#include "game/presentation/floating_text_ui.h"
#include "game/presentation/floating_texts_so.h"
#include "game/presentation/particle_spawn_button.h"
#include "game/presentation/test_floating_text_manager.h"

namespace game {

void registerPresentationTypes() {
    engine::registerComponent<CanvasController>("CanvasController");
    engine::registerComponent<FloatingTextUI>("FloatingTextUI")
        .field("_text", &FloatingTextBase::_text)
        .field("_background", &FloatingTextUI::_background);
    engine::registerComponent<FloatingText3D>("FloatingText3D").field("_text", &FloatingTextBase::_text);
    engine::registerComponent<FloatingText3DIcon>("FloatingText3DIcon")
        .field("_text", &FloatingTextBase::_text)
        .field("spriteRend", &FloatingText3DIcon::spriteRend);
    engine::registerComponent<FloatingTextManager>("FloatingTextManager");
    engine::registerComponent<CanvasParticleManager>("CanvasParticleManager")
        .field("prefUiImage", &CanvasParticleManager::prefUiImage);
    engine::registerComponent<ParticleSpawnButton>("ParticleSpawnButton")
        .field("amount", &ParticleSpawnButton::amount)
        .field("targetPos", &ParticleSpawnButton::targetPos)
        .field("icon", &ParticleSpawnButton::icon)
        .field("targetScale", &ParticleSpawnButton::targetScale)
        .field("moveDur", &ParticleSpawnButton::moveDur)
        .field("spwanDelay", &ParticleSpawnButton::spwanDelay)
        .field("curve", &ParticleSpawnButton::curve);
    engine::registerComponent<TestFloatingTextManager>("TestFloatingTextManager");
    engine::registerRecord<FloatingTextsSO>("FloatingTextsSO")
        .field("_floatingTexts_PRF", &FloatingTextsSO::_floatingTexts_PRF);
}

}  // namespace game
