#pragma once
// The SDK scene, build index 0, built in code: one object with the ZelkInitializer and, as its
// children in the given order, one object per adapter. The initializer is created first and
// the adapters follow in that order, which is therefore the order of the hook lists.
// The game itself reads scenes/sdk.scene.json; this copy serves tests that add adapters in code.
//
//   scenes.addToBuildList(zelk::sdkSceneEntry(scenes, config, {{"ZelkFirebase", addFirebase}}));

#include "game/sdk/zelk_config_object.h"

#include "engine/scene/scene_manager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zelk {

// An adapter object of the SDK scene: its name and what adds the adapter's components to it.
struct ZelkAdapterObject {
    std::string name;
    std::function<void(engine::GameObject&)> addComponents;
};

void buildSdkScene(engine::World& world, engine::Scene& scene, engine::SceneManager& sceneManager,
                   std::shared_ptr<const ZelkConfigObject> config,
                   const std::vector<ZelkAdapterObject>& adapters);

engine::SceneEntry sdkSceneEntry(engine::SceneManager& sceneManager,
                                 std::shared_ptr<const ZelkConfigObject> config,
                                 std::vector<ZelkAdapterObject> adapters = {});

}  // namespace zelk
