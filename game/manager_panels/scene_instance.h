#pragma once
// The one component of type T in the loaded scenes, found on first use (inactive ones too,
// since panels may be created closed) and kept in `cache` while it lives.

#include "engine/object/handle.h"
#include "engine/object/world.h"

namespace game {

template <class T>
T* FindSceneInstance(engine::Handle<T>& cache) {
    if (T* live = cache.get()) return live;
    engine::World* world = engine::World::current();
    if (!world) return nullptr;
    T* found = world->findFirstObjectOfType<T>();
    if (!found) found = world->findFirstObjectOfType<T>(engine::IncludeInactive::Yes);
    cache = found;
    return found;
}

}  // namespace game
