#pragma once
// The start scene (build index 1) built in code: the save migration, the game starter and the
// fader. The game itself reads scenes/start.scene.json; this copy serves tests that need no files.

#include "engine/scene/scene_manager.h"

namespace game {

void buildStartScene(engine::World& world, engine::Scene& scene);
engine::SceneEntry startSceneEntry();

}  // namespace game
