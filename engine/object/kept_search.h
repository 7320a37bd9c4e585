#pragma once
// The components of type T on the active objects of the live scenes, as
// World::findObjectsOfType finds them, for code that reads them again and again (a sampler, a
// bot): the scenes are searched again only when a T can have appeared
// (World::contentsVersionOf<T>). Between searches the kept list is read, less the components
// deleted or on objects deactivated since; one moved within the live scenes keeps its place.
//
//   engine::KeptSearch<AI_Mover> movers;
//   movers.forEach(world, [](AI_Mover& mover) { ... });

#include "engine/object/handle.h"
#include "engine/object/world.h"

#include <cstdint>
#include <vector>

namespace engine {

template <class T>
class KeptSearch {
public:
    template <class F>
    void forEach(World& world, F&& f) {
        if (const uint64_t version = world.contentsVersionOf<T>(); version != _version) {
            _found.clear();
            for (T* t : world.findObjectsOfType<T>(IncludeInactive::Yes)) _found.emplace_back(t);
            _version = version;
        }
        for (const Handle<T>& handle : _found)
            if (T* t = handle.get(); t && t->gameObject().activeInHierarchy()) f(*t);
    }

private:
    uint64_t _version = 0;
    std::vector<Handle<T>> _found;
};

}  // namespace engine
