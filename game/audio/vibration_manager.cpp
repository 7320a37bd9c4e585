/*
 * Passes a vibration id on to the iosVibration record, and plays nothing while the presentation is
 * skipped or when that record is unset.
 */
#include "game/audio/vibration_manager.h"

#include "engine/object/single_instance.h"
#include "engine/presentation/presentation.h"
#include "engine/object/world.h"

namespace game {

namespace {
}

VibrationManager* VibrationManager::Ins() {
    return engine::sceneInstance<VibrationManager>();
}

void VibrationManager::PlayVibration(VibrationId vibrationId) {
    if (engine::Presentation::skipped()) return;
    if (iosVibration) iosVibration->PlayVibration(vibrationId);
}

}  // namespace game
