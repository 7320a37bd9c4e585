#include "game_session.h"

#include "game_types.h"

#include "engine/component_registry/component_registry.h"
#include "engine/frame_hooks/tween_frame_hook.h"
#include "engine/assets/assets_root.h"
#include "engine/scene_files/build_list.h"

#include <filesystem>
#include <system_error>
#include <vector>
#include "game/sdk/zelk_run_mode.h"

GameSession::GameSession(const SessionOptions& options) {
    if (!options.dataDir.empty()) app.setPersistentDataPath(options.dataDir);
    zelk::ZelkRunMode::setEditorPlay(options.editorPlay);
    loop.setClock(options.clock, options.step);
    registerGameDataTypes();
    engine::ComponentRegistry::instance().installCloneFixup(world);
    engine::attachToFrameLoop(loop, tweens);
    loop.addSystem(engine::FramePhase::Input, "ui events", [this] { uiEvents.process(input); });
    makeBuildList();
}

GameSession::~GameSession() {
    // Closing the game sends it to the background first, as on a phone (notifications are
    // scheduled on that focus loss).
    app.setFocused(false);
    // Components see the quit before the world takes them down, so pending saves are stored.
    world.notifyQuit();
}

void GameSession::makeBuildList() {
    std::vector<engine::SceneEntry> list = engine::readBuildList();
    // Unpaced frames outrun a scene file read on a worker thread, and how many frames a switch
    // takes would then depend on the machine: such runs read scene files at the switch instead.
    if (loop.clockMode() == engine::ClockMode::AsFastAsPossible)
        for (engine::SceneEntry& entry : list) entry.prepare = nullptr;
    scenes.setBuildList(std::move(list));
}

void GameSession::boot() {
    scenes.loadSceneNow(0);
}

bool GameSession::bootScene(const std::string& name) {
    const std::string path = "scenes/" + name + ".scene.json";
    std::error_code ec;
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos ||
        !std::filesystem::is_regular_file(engine::assetsRoot() / path, ec))
        return false;
    // After the build list, so the build indexes of the game's scenes stay what they are.
    std::vector<engine::SceneEntry> list = engine::readBuildList();
    list.push_back(engine::sceneFileEntry(path));
    if (loop.clockMode() == engine::ClockMode::AsFastAsPossible)
        for (engine::SceneEntry& entry : list) entry.prepare = nullptr;
    const int index = int(list.size()) - 1;
    scenes.setBuildList(std::move(list));
    scenes.loadSceneNow(index);
    return true;
}
