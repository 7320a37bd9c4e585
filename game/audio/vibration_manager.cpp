#include "game/audio/vibration_manager.h"

#include "engine/render/presentation.h"
#include "engine/object/world.h"

namespace game {

namespace {
engine::Handle<VibrationManager> gVibrationManager;
}

VibrationManager* VibrationManager::Ins() {
    if (VibrationManager* live = gVibrationManager.get()) return live;
    engine::World* world = engine::World::current();
    if (!world) return nullptr;
    VibrationManager* found = world->findFirstObjectOfType<VibrationManager>(engine::IncludeInactive::Yes);
    gVibrationManager = found;
    return found;
}

void VibrationManager::PlayVibration(VibrationId vibrationId) {
    if (engine::Presentation::skipped()) return;
    if (iosVibration) iosVibration->PlayVibration(vibrationId);
}

}  // namespace game
