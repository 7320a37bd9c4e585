#include "game/startup/renovate_scene_selector.h"

#include "engine/scene/scene_manager.h"
#include "game/core/general_save_tables.h"

namespace game {

int RenovateSceneSelector::CurrentLevelBuildIndex() {
    if (_override >= 0) return _override;
    return IntSaveTable::Ins().GetOrDefault(IntSaveId::RenovateIndex, std::make_unique<IntSaveRow>(0)).value +
           StartIndex;
}

void RenovateSceneSelector::OpenCurrentLevel() {
    if (auto* scenes = engine::SceneManager::current()) scenes->loadScene(CurrentLevelBuildIndex());
}

}  // namespace game
