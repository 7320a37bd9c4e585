#include "game/startup/game_starter.h"

#include "engine/log/log.h"
#include "game/startup/renovate_scene_selector.h"
#include "game/startup/scene_transitioner.h"

namespace game {

void GameStarter::onFirstFrame() {
    if (SceneTransitioner* fader = SceneTransitioner::Ins()) {
        fader->TransitionTo(&RenovateSceneSelector::OpenCurrentLevel);
        return;
    }
    // A start scene without its fader still opens the level.
    engine::log::error("GameStarter: the start scene has no SceneTransitioner");
    RenovateSceneSelector::OpenCurrentLevel();
}

}  // namespace game
