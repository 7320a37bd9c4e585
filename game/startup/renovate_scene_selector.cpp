#include "game/startup/renovate_scene_selector.h"

#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/scene/scene_manager.h"

#include <algorithm>
#include "game/core/general_save_tables.h"

namespace game {

// A renovation count past the last level scene opens the last level: the count is damaged or
// from a build with more levels, and the player's progress is better kept than refused.
int RenovateSceneSelector::CurrentLevelBuildIndex() {
    if (_override >= 0) return _override;
    int renovations =
        IntSaveTable::Ins()->GetOrDefault(IntSaveId::RenovateIndex, std::make_unique<IntSaveRow>(0)).value;
    int index = StartIndex + std::max(renovations, 0);
    auto* scenes = engine::SceneManager::current();
    int last = scenes ? scenes->buildCount() - 1 : index;
    if (index > last && last >= StartIndex) {
        engine::log::warning(engine::formatText(
            "RenovateIndex {0} is past the last level (build index {1}); opening the last level", renovations,
            last));
        index = last;
    }
    return index;
}

void RenovateSceneSelector::OpenCurrentLevel() {
    if (auto* scenes = engine::SceneManager::current()) scenes->loadScene(CurrentLevelBuildIndex());
}

}  // namespace game
