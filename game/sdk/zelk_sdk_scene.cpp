/*
 * Builds the SDK scene in code: the initializer's object first, then one child per adapter.
 * sdkSceneEntry wraps that build in a scene entry whose callback holds its own config and adapter
 * list.
 */
#include "game/sdk/zelk_sdk_scene.h"

#include "game/sdk/zelk_initializer.h"

namespace zelk {

void buildSdkScene(engine::World&, engine::Scene& scene, engine::SceneManager& sceneManager,
                   std::shared_ptr<const ZelkConfigObject> config,
                   const std::vector<ZelkAdapterObject>& adapters) {
    engine::GameObject& root = scene.createObject("ZelkInitializer");
    root.addComponent<ZelkInitializer>(sceneManager, std::move(config));
    for (const ZelkAdapterObject& adapter : adapters) {
        engine::GameObject& object = root.createChild(adapter.name);
        // An empty addComponents leaves a bare named child.
        if (adapter.addComponents) adapter.addComponents(object);
    }
}

engine::SceneEntry sdkSceneEntry(engine::SceneManager& sceneManager,
                                 std::shared_ptr<const ZelkConfigObject> config,
                                 std::vector<ZelkAdapterObject> adapters) {
    // The callback refers to sceneManager without owning it, so the manager must outlive the
    // entry. A build does not move the config or the adapters out, so the entry can build the
    // scene again.
    return {"ZelkSDK", nullptr,
            [&sceneManager, config = std::move(config), adapters = std::move(adapters)](
                engine::World& world, engine::Scene& scene, const std::any&) {
                buildSdkScene(world, scene, sceneManager, config, adapters);
            }};
}

}  // namespace zelk
