#include "game/core/save_table_manager.h"

#include "engine/app/application.h"
#include "engine/app/frame_loop.h"
#include "engine/log/log.h"

namespace game {

namespace {
engine::Handle<SaveTableManager> gIns;
constexpr std::string_view kFlushSystem = "save tables";
}

SaveTableManager& SaveTableManager::Ins() {
    if (SaveTableManager* m = gIns.get(); m && !m->isDestroying()) return *m;
    engine::World* world = engine::World::current();
    engine::GameObject& object = world->createObject("SaveTable");
    SaveTableManager& manager = object.addComponent<SaveTableManager>();
    gIns = &manager;
    return manager;
}

void SaveTableManager::onCreate() {
    engine::Application* app = engine::Application::current();
    std::filesystem::path folder = app ? app->persistentDataPath() : engine::Application::defaultDataPath();
    // The library's default file is read into memory once, here.
    _saveFile = std::make_unique<engine::SaveFile>(folder);
    // Kept from creation on (not from the first frame): a scene load between the two must not
    // take the save with it.
    world().keepAcrossLoads(gameObject());
    // One system per loop serves every manager that loop's world will have.
    engine::FrameLoop* loop = engine::FrameLoop::current();
    if (loop && !loop->hasSystem(engine::FramePhase::SaveFlush, kFlushSystem))
        loop->addSystem(engine::FramePhase::SaveFlush, std::string(kFlushSystem), &SaveTableManager::flushIfDue);
}

void SaveTableManager::flushIfDue() {
    SaveTableManager* manager = gIns.get();
    if (manager && manager->saveData && manager->_saveFile) manager->flush();
}

void SaveTableManager::flush() {
    _saveFile->store();
    saveData = false;
    ++_flushCount;
}

void SaveTableManager::onApplicationQuit() {
    if (saveData) flush();
    _saveFile->waitUntilStored();
}

void SaveTableManager::onDestroy() {
    if (saveData) flush();
    // The file's destructor waits until the last snapshot is on disk.
    _saveFile.reset();
}

}  // namespace game
