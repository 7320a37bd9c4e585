#include "game_session.h"

#include "game_types.h"

#include "engine/object/component_registry.h"
#include "game/sdk/zelk_run_mode.h"
#include "game/sdk/zelk_sdk_scene.h"
#include "game/startup/start_scene.h"

GameSession::GameSession(const SessionOptions& options) {
    if (!options.dataDir.empty()) app.setPersistentDataPath(options.dataDir);
    zelk::ZelkRunMode::setEditorPlay(options.editorPlay);
    loop.setClock(options.clock);
    registerGameDataTypes();
    engine::ComponentRegistry::instance().installCloneFixup(world);
    engine::attachToFrameLoop(loop, tweens);
    loop.addSystem(engine::FramePhase::Input, "ui events", [this] { uiEvents.process(input); });
    makeBuildList();
}

GameSession::~GameSession() {
    // Components see the quit before the world takes them down, so pending saves are stored.
    world.notifyQuit();
}

void GameSession::makeBuildList() {
    auto config = std::make_shared<const zelk::ZelkConfigObject>();
    scenes.addToBuildList(zelk::sdkSceneEntry(scenes, config));
    scenes.addToBuildList(game::startSceneEntry());
    scenes.addToBuildList({"Level1", nullptr, nullptr});
}

void GameSession::boot() { scenes.loadSceneNow(0); }
