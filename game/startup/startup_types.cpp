/*
 * Registers the start-up components under the names that scene data uses for them. The strings are
 * therefore part of the data format: changing one leaves data with the old name unmatched.
 */
#include "game/startup/startup_types.h"

#include "engine/component_registry/component_registry.h"
#include "game/remote_values/remote_starter_task.h"
#include "game/startup/game_starter.h"
#include "game/startup/save_update_controller.h"
#include "game/startup/scene_transitioner.h"

namespace game {

void registerStartupTypes() {
    engine::registerComponent<SaveUpdateController>("SaveUpdateController");
    engine::registerComponent<GameStarter>("GameStarter");
    engine::registerComponent<SceneTransitioner>("SceneTransitioner");
    engine::registerComponent<RemoteStarterTask>("RemoteStarterTask");
}

}  // namespace game
