#include "game/sdk/zelk_initializer.h"

#include "engine/app/application.h"
#include "engine/log/log.h"

namespace zelk {

void ZelkInitializer::onCreate() {
    if (engine::Application* app = engine::Application::current()) {
        app->setTargetFrameRate(60);
        app->setVSyncCount(0);
    }
    Zelk::ZelkConfigObject = zelkConfigObject;
    _instance = Zelk::Instance();
    if (_instance) engine::log::info(_instance->gameObject().name());
}

void ZelkInitializer::onFirstFrame() {
    Zelk* zelk = _instance.get();
    if (!zelk) {
        engine::log::error("ZelkInitializer: the facade is gone; the SDK does not start");
        return;
    }
    zelk->onSdkInitializationEnd.add(this, &ZelkInitializer::ZelSdkOnSdkInitializationEnd);
    engine::GameObject& facade = zelk->gameObject();
    while (gameObject().childCount() > 0) gameObject().child(0).setParent(&facade);
}

void ZelkInitializer::ZelSdkOnSdkInitializationEnd() {
    engine::log::info("ZelSdkOnSdkInitializationEnd");
    _sceneManager->loadSceneAsync(kStartSceneBuildIndex);
}

}  // namespace zelk
