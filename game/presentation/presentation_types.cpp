/*
 * Ties the presentation classes to the names by which authored data refers to them, all in one
 * function, with components and the one record going to separate registries.
 */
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
    // Each string is a name that data may hold, so changing one means changing that data too, even
    // if the class keeps its name.
    engine::registerComponent<CanvasController>("CanvasController");
    engine::registerComponent<FloatingTextUI>("FloatingTextUI");
    engine::registerComponent<FloatingText3D>("FloatingText3D");
    engine::registerComponent<FloatingText3DIcon>("FloatingText3DIcon");
    engine::registerComponent<FloatingTextManager>("FloatingTextManager");
    engine::registerComponent<CanvasParticleManager>("CanvasParticleManager");
    engine::registerComponent<ParticleSpawnButton>("ParticleSpawnButton");
    engine::registerComponent<TestFloatingTextManager>("TestFloatingTextManager");
    // FloatingTextsSO::Ins() remembers even a failed first load, so this should run before
    // anything asks for the record.
    engine::registerRecord<FloatingTextsSO>("FloatingTextsSO");
}

}  // namespace game
