#include "game_session.h"

#include "game/sdk/zelk_run_mode.h"
#include "game/sdk/zelk_sdk_scene.h"

GameSession::GameSession(const SessionOptions& options) {
    if (!options.dataDir.empty()) app.setPersistentDataPath(options.dataDir);
    zelk::ZelkRunMode::setEditorPlay(options.editorPlay);
    loop.setClock(options.clock);
    makeBuildList();
}

GameSession::~GameSession() {
    // Components see the quit before the world takes them down, so pending saves are stored.
    world.notifyQuit();
}

void GameSession::makeBuildList() {
    auto config = std::make_shared<const zelk::ZelkConfigObject>();
    scenes.addToBuildList(zelk::sdkSceneEntry(scenes, config));
    scenes.addToBuildList({"Start", nullptr, nullptr});
    scenes.addToBuildList({"Level1", nullptr, nullptr});
}

void GameSession::boot() { scenes.loadSceneNow(0); }
