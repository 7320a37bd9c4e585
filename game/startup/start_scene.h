#pragma once
// The start scene (build index 1): the save migration, the game starter and the fader.

#include "engine/scene/scene_manager.h"

namespace game {

void buildStartScene(engine::World& world, engine::Scene& scene);
engine::SceneEntry startSceneEntry();

}  // namespace game
