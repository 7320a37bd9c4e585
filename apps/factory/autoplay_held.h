#pragma once
// Components the bot finds by a search of the whole scene (a 3D object, a pop-up that may be
// closed), held between looks as handles. The search runs again only when the active scene
// changes, when a component it holds is gone, or, while it holds none, every few seconds of
// game time; what the bot sees is the same as with a search at every look.

#include "engine/object/game_object.h"
#include "engine/object/handle.h"
#include "engine/object/world.h"

#include <algorithm>
#include <vector>

template <class T>
class AutoplayHeld {
public:
    // Every component of type T in the live scenes, active or not, in scene order.
    const std::vector<engine::Handle<T>>& all(double now) {
        engine::World* world = engine::World::current();
        if (!world) {
            _held.clear();
            return _held;
        }
        const bool sceneChanged = world->activeScene() != _scene || world->sceneCount() != _sceneCount;
        const bool lost = std::any_of(_held.begin(), _held.end(), [](const engine::Handle<T>& h) { return !h; });
        if (sceneChanged || lost || (_held.empty() && now >= _nextSearch)) {
            _scene = world->activeScene();
            _sceneCount = world->sceneCount();
            _nextSearch = now + kSearchSeconds;
            _held.clear();
            for (T* found : world->findObjectsOfType<T>(engine::IncludeInactive::Yes)) _held.emplace_back(found);
        }
        return _held;
    }
    // The first of them whose object is active in the hierarchy, or null.
    T* firstActive(double now) {
        for (const engine::Handle<T>& held : all(now))
            if (held->gameObject().activeInHierarchy()) return held.get();
        return nullptr;
    }

private:
    static constexpr double kSearchSeconds = 10;

    std::vector<engine::Handle<T>> _held;
    const engine::Scene* _scene = nullptr;
    size_t _sceneCount = 0;
    double _nextSearch = 0;
};
