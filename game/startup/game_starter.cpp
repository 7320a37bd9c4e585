#include "game/startup/game_starter.h"

#include "engine/log/log.h"
#include "game/helpers/real_time_getter.h"
#include "game/startup/renovate_scene_selector.h"
#include "game/startup/scene_transitioner.h"

namespace game {

void GameStarter::onFirstFrame() {
    RealTimeGetter::Ins();  // asks the world-time service once this run; kept across the levels
    if (SceneTransitioner* fader = SceneTransitioner::Ins()) {
        fader->TransitionTo(&RenovateSceneSelector::OpenCurrentLevel);
        return;
    }
    // A start scene without its fader still opens the level.
    engine::log::error("GameStarter: the start scene has no SceneTransitioner");
    RenovateSceneSelector::OpenCurrentLevel();
}

}  // namespace game
