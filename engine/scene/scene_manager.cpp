/*
 * Holds the build list and carries out scene switches. A request becomes a SceneLoad through
 * makeLoad, waits in the single pending slot until applyPendingSwitch finds it prepared, and is
 * then built by switchTo; loadSceneNow skips the slot. Managers form a chain through a global
 * pointer, so deleting the newest makes the one before it current again.
 */
#include "engine/scene/scene_manager.h"

#include "engine/log/log.h"
#include "engine/log/text_format.h"

#include <chrono>
#include <exception>

namespace engine {

namespace {
SceneManager* gCurrent = nullptr;
}

SceneManager::SceneManager(World& world) : _world(world), _previous(gCurrent) {
    gCurrent = this;
}

SceneManager::~SceneManager() {
    // A caller may still share the load, so its release here might not wait for the worker; this
    // does, before the manager goes.
    if (_pending && _pending->_future.valid()) _pending->_future.wait();
    if (gCurrent == this) gCurrent = _previous;
}

SceneManager* SceneManager::current() {
    return gCurrent;
}

int SceneManager::addToBuildList(SceneEntry entry) {
    _entries.push_back(std::move(entry));
    return int(_entries.size()) - 1;
}

const SceneEntry* SceneManager::entry(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= int(_entries.size())) return nullptr;
    return &_entries[size_t(buildIndex)];
}

int SceneManager::buildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].name == name) return int(i);
    return -1;
}

std::shared_ptr<SceneLoad> SceneManager::makeLoad(int buildIndex, bool background) {
    const SceneEntry* e = entry(buildIndex);
    if (!e) {
        log::error(formatText("Scene with build index {0} is not in the build list", buildIndex));
        return nullptr;
    }
    auto load = std::make_shared<SceneLoad>();
    load->_buildIndex = buildIndex;
    if (e->prepare) {
        if (background) {
            // std::async copies the function, so the worker does not depend on the build list
            // entry.
            load->_future = std::async(std::launch::async, e->prepare);
        } else {
            // Runs on the calling thread, so an exception from it reaches the caller.
            load->_result = e->prepare();
            load->_prepared = true;
        }
    } else {
        load->_prepared = true;
    }
    return load;
}

void SceneManager::loadScene(int buildIndex) {
    auto load = makeLoad(buildIndex, false);
    // There is one slot: a second request before the switch replaces the first.
    if (load) _pending = std::move(load);
}

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(int buildIndex) {
    auto load = makeLoad(buildIndex, true);
    if (load) _pending = load;
    return load;
}

Scene* SceneManager::loadSceneNow(int buildIndex) {
    auto load = makeLoad(buildIndex, false);
    if (!load) return nullptr;
    switchTo(*load);
    return _current;
}

void SceneManager::applyPendingSwitch() {
    if (!_pending) return;
    SceneLoad& load = *_pending;
    if (!load._prepared) {
        // A zero timeout only polls, so a slow preparation never stalls the frame.
        if (load._future.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        try {
            // get rethrows what prepare threw. After a logged failure the switch goes on with an
            // empty result, so build must cope with one.
            load._result = load._future.get();
        } catch (const std::exception& ex) {
            log::error(formatText("Preparing scene {0} failed: {1}", load._buildIndex, ex.what()));
        }
        load._prepared = true;
    }
    // Emptying the slot first keeps a load requested during the switch, from build or a handler,
    // pending for the next call.
    auto keep = std::move(_pending);
    switchTo(*keep);
}

void SceneManager::switchTo(SceneLoad& load) {
    const SceneEntry& e = _entries[size_t(load._buildIndex)];
    // Single-scene loading: everything but the persistent scene goes.
    for (size_t i = _world.sceneCount(); i-- > 0;) {
        Scene& s = _world.scene(i);
        if (&s == &_world.persistentScene()) continue;
        // Copied because the scene may be gone by the time its handlers hear the name.
        std::string name = s.name();
        _world.unloadScene(s);
        sceneUnloaded.invoke(name);
    }
    // Old objects are flushed before the new scene is built.
    _world.flushDestroyed();
    Scene& scene = _world.createScene(e.name, load._buildIndex, World::Live::No);
    _world.setActiveScene(scene);
    _current = &scene;
    if (e.build) e.build(_world, scene, load._result);
    _world.activateScene(scene);
    // Set before the events, so handlers already see the load as done.
    load._done = true;
    sceneLoaded.invoke(scene);
    load.completed.invoke();
}

}  // namespace engine
