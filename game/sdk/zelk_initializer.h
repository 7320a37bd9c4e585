#pragma once
// The component of the SDK scene (build index 0) that starts the SDK. On creation it sets
// the frame rate, hands the configuration record to the facade and creates the facade,
// which is why it must be created before the adapters on its child objects. On its first
// frame it moves those children under the facade, so the adapters survive scene loads, and
// once the start sequence has ended it loads the start scene (build index 1) in the
// background.

#include "engine/assets/field_binder.h"
#include "game/sdk/zelk.h"
#include "game/sdk/zelk_config_object.h"

#include "engine/assets/record_ref.h"
#include "engine/scene/scene_manager.h"

#include <memory>

namespace zelk {

class ZelkInitializer : public engine::Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<ZelkInitializer>& fields);
    static constexpr int kStartSceneBuildIndex = 1;

    // Made from a scene file: the configuration is the record named by zelkConfigObject and
    // scenes load through the current scene manager.
    ZelkInitializer() = default;
    // Made in code. The scene manager outlives every scene it builds, this one included.
    ZelkInitializer(engine::SceneManager& sceneManager, std::shared_ptr<const ZelkConfigObject> config)
        : _config(std::move(config)), _sceneManager(&sceneManager) {}

    // "Tandemo/Zelk/ZelkConfigObject" in a scene file; unused when code gave the configuration.
    engine::RecordRef<ZelkConfigObject> zelkConfigObject;
    // Cleared by a scene that stays once the SDK has started (the SDK demo screen's).
    bool loadStartScene = true;

    void onCreate() override;
    void onFirstFrame() override;

private:
    std::shared_ptr<const ZelkConfigObject> configuration() const;
    void ZelSdkOnSdkInitializationEnd();

    engine::Handle<Zelk> _instance;
    std::shared_ptr<const ZelkConfigObject> _config;
    engine::SceneManager* _sceneManager = nullptr;
};

}  // namespace zelk
