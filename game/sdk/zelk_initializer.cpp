/*
 * Starts the SDK from its scene and loads the game once the SDK is ready. On creation it sets the
 * frame pacing, finds the configuration and hands it to the facade. On its first frame it
 * subscribes to the facade's end event and moves its child objects under the facade. When that
 * event arrives, it loads the start scene unless that is switched off.
 */
#include "game/sdk/zelk_initializer.h"

#include "engine/assets/field_list.h"
#include "engine/assets/record_types.h"
#include "engine/app/application.h"
#include "engine/log/log.h"

namespace zelk {

std::shared_ptr<const ZelkConfigObject> ZelkInitializer::configuration() const {
    // A configuration already set on this object takes precedence over the asset reference.
    if (_config) return _config;
    // Shares the record with the asset cache, so the facade's copy outlives a cleared cache.
    const engine::Assets::Record* record =
        zelkConfigObject ? engine::Assets::loadRecord(zelkConfigObject.path()) : nullptr;
    // The type check must come before the cast, which checks nothing itself. The returned pointer
    // shares ownership with the cached value but points to the typed record.
    if (record && record->type->type == typeid(ZelkConfigObject))
        return {record->value, static_cast<const ZelkConfigObject*>(record->value.get())};
    engine::log::error("ZelkInitializer: no configuration record; the SDK starts with the default settings");
    return std::make_shared<const ZelkConfigObject>();
}

void ZelkInitializer::onCreate() {
    if (engine::Application* app = engine::Application::current()) {
        app->setTargetFrameRate(60);
        app->setVSyncCount(0);
    }
    std::shared_ptr<const ZelkConfigObject> config = configuration();
    Zelk* zelk = Zelk::Instance();
    _instance = zelk;
    if (!zelk) return;
    // Set here and not on the first frame, because adapters expect the record to be in place when
    // they are created.
    zelk->ZelkConfigObject = std::move(config);
    engine::log::info(zelk->gameObject().name());
}

void ZelkInitializer::onFirstFrame() {
    Zelk* zelk = _instance.get();
    if (!zelk) {
        engine::log::error("ZelkInitializer: the facade is gone; the SDK does not start");
        return;
    }
    zelk->onSdkInitializationEnd.add(this, &ZelkInitializer::ZelSdkOnSdkInitializationEnd);
    // Takes child 0 until none are left, since each move shortens the list. Counting an index
    // upwards over A, B and C would move A, then C, and leave B behind.
    engine::GameObject& facade = zelk->gameObject();
    while (gameObject().childCount() > 0) gameObject().child(0).setParent(&facade);
}

void ZelkInitializer::ZelSdkOnSdkInitializationEnd() {
    engine::log::info("ZelSdkOnSdkInitializationEnd");
    if (!loadStartScene) return;
    // A scene manager set on this object is used before the current one.
    engine::SceneManager* scenes = _sceneManager ? _sceneManager : engine::SceneManager::current();
    if (!scenes) {
        engine::log::error("ZelkInitializer: no scene manager; the start scene is not loaded");
        return;
    }
    scenes->loadSceneAsync(kStartSceneBuildIndex);
}

void ZelkInitializer::bindFields(engine::FieldBinder<ZelkInitializer>& fields) {
    fields.field("zelkConfigObject", &ZelkInitializer::zelkConfigObject);
    fields.field("loadStartScene", &ZelkInitializer::loadStartScene);
}

}  // namespace zelk
