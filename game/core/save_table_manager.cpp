#include "game/core/save_table_manager.h"

#include "engine/app/application.h"
#include "engine/app/frame_loop.h"
#include "engine/log/log.h"
#include "engine/object/single_instance.h"
#include "engine/scene/scene_manager.h"

#include <algorithm>

namespace game {

namespace {
constexpr std::string_view kFlushSystem = "save tables";
}

SaveTableManager* SaveTableManager::Ins() {
    return engine::newInstance<SaveTableManager>("SaveTable");
}

void SaveTableManager::onCreate() {
    engine::Application* app = engine::Application::current();
    std::filesystem::path folder = app ? app->persistentDataPath() : engine::Application::defaultDataPath();
    // The library's default file is read into memory once, here.
    _saveFile = std::make_unique<engine::SaveFile>(folder);
    if (app)
        _focusConnection = app->focusChanged.connect([this](bool focused) {
            if (focused) return;
            if (saveData) flush();
            _saveFile->storeDurably();
        });
    if (engine::SceneManager* scenes = engine::SceneManager::current())
        _sceneLoadedConnection = scenes->sceneLoaded.connect([this](engine::Scene&) { _sceneLoaded = true; });
    // Kept from creation on (not from the first frame): a scene load between the two must not
    // take the save with it.
    world().keepAcrossLoads(gameObject());
    // One system per loop serves every manager that loop's world will have.
    engine::FrameLoop* loop = engine::FrameLoop::current();
    if (loop && !loop->hasSystem(engine::FramePhase::SaveFlush, kFlushSystem))
        loop->addSystem(engine::FramePhase::SaveFlush, std::string(kFlushSystem), &SaveTableManager::flushIfDue);
}

void SaveTableManager::flushIfDue() {
    SaveTableManager* manager = engine::existingInstance<SaveTableManager>();
    if (manager && manager->saveData && manager->_saveFile && manager->storeDue()) manager->flush();
}

bool SaveTableManager::storeDue() {
    return _storeInterval <= 0 || _sceneLoaded || world().time().time >= _nextStoreTime;
}

void SaveTableManager::Alert(SaveTableBase& table) {
    saveData = true;
    if (std::find(_alertedTables.begin(), _alertedTables.end(), &table) == _alertedTables.end())
        _alertedTables.push_back(&table);
}

void SaveTableManager::TableGone(SaveTableBase& table) {
    auto it = std::find(_alertedTables.begin(), _alertedTables.end(), &table);
    if (it == _alertedTables.end()) return;
    _alertedTables.erase(it);
    if (_saveFile) table.WriteRows(*_saveFile);
}

void SaveTableManager::writeAlertedTables() {
    for (SaveTableBase* table : _alertedTables) table->WriteRows(*_saveFile);
    _alertedTables.clear();
}

void SaveTableManager::flush() {
    writeAlertedTables();
    _saveFile->store();
    saveData = false;
    ++_flushCount;
    if (_storeInterval > 0) _nextStoreTime = world().time().time + _storeInterval;
    _sceneLoaded = false;
}

bool SaveTableManager::DropAllData() {
    _alertedTables.clear();  // nothing of the old progress is written back
    bool erased = _saveFile->erase();
    saveData = false;
    std::vector<SaveTableBase*> tables;
    gameObject().getComponents(tables);
    for (SaveTableBase* table : tables) {
        if (table->isDestroying()) continue;
        _droppedRows.push_back(table->TakeRows());
        world().destroy(*table);
    }
    engine::log::info("Save tables dropped; the saved progress is deleted");
    return erased;
}

// The last state goes to the device and the run waits for it; a failure is said once and
// remembered for the program's exit code.
void SaveTableManager::storeToEnd() {
    if (!_saveFile) return;
    if (saveData) flush();
    _saveFile->storeDurably();
    bool stored = _saveFile->waitUntilStored();
    if (!stored && _lastRunStored)
        engine::log::error("Save file " + _saveFile->path().string() +
                           ": the last state of this run did not reach the disk");
    _lastRunStored = stored;
}

void SaveTableManager::onApplicationQuit() {
    storeToEnd();
}

void SaveTableManager::onDestroy() {
    _focusConnection.disconnect();
    _sceneLoadedConnection.disconnect();
    storeToEnd();
    _saveFile.reset();
}

}  // namespace game
