#pragma once
// The three ways a class reaches its single instance from a static `Ins()`:
//
//   sceneInstance<T>()       found among the loaded scene objects on first use (active ones
//                            first, then inactive ones, since panels may be created closed);
//   sceneOrNewInstance<T>()  found the same way, or else created on a new object named after
//                            the class;
//   newInstance<T>(name)     created on first use on a new object (named after the class
//                            unless told otherwise), without searching;
//   newInstanceOn<T>(host)   created on first use on the given object, without searching.
//
// Each keeps the instance in a handle of its own per type, so a destroyed instance (or one
// being destroyed) is found or made again on the next call. A search that finds nothing is
// remembered with the world's contents version of the type (World::contentsVersionOf): until
// one can have appeared in a live scene, asking again answers at once without searching. `Keep::AcrossLoads` moves the
// instance's object to the persistent scene so it outlives scene loads; `Keep::WithScene`
// leaves it where it is. Without a current world (a warning), or when a searched instance is
// missing (an info line: a scene may lack it), the call logs once until it is found again and
// answers null; it never crashes.
// `claimInstance(*this)` makes a newly created component the instance at once (the last one
// created wins); `existingInstance<T>()` answers the held instance without searching or creating.
//
//   RoomsManager* RoomsManager::Ins() { return engine::sceneInstance<RoomsManager>(); }

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/handle.h"
#include "engine/object/type_name.h"
#include "engine/object/world.h"

#include <string>
#include <string_view>

namespace engine {

enum class Keep { WithScene, AcrossLoads };

namespace single_instance_detail {

template <class T>
struct Slot {
    static inline Handle<T> handle;
    static inline bool missLogged = false;
    static inline uint64_t missedAtVersion = 0;  // 0: no miss remembered
};

// Destroyed at the end of this frame, the component itself or its object.
template <class T>
bool leaving(const T& instance) {
    return instance.isDestroying() || instance.gameObject().isDestroying();
}

template <class T>
T* live() {
    T* cached = Slot<T>::handle.get();
    return cached && !leaving(*cached) ? cached : nullptr;
}

template <class T>
World* worldOrLog() {
    World* world = World::current();
    if (!world && !Slot<T>::missLogged) {
        Slot<T>::missLogged = true;
        log::warning(std::string(typeNameOf<T>()) + " asked for without a world", "Ins");
    }
    return world;
}

template <class T>
T* search(World& world) {
    // Only a type that was missed is watched, so most types cost nothing when others appear.
    if (Slot<T>::missedAtVersion && Slot<T>::missedAtVersion == world.contentsVersionOf<T>()) return nullptr;
    for (IncludeInactive inactive : {IncludeInactive::No, IncludeInactive::Yes})
        for (T* candidate : world.findObjectsOfType<T>(inactive))
            if (!leaving(*candidate)) return candidate;
    Slot<T>::missedAtVersion = world.contentsVersionOf<T>();
    return nullptr;
}

template <class T, Keep K>
T* hold(World& world, T* instance) {
    Slot<T>::handle = instance;
    Slot<T>::missLogged = false;
    if (K == Keep::AcrossLoads) world.keepAcrossLoads(instance->gameObject());
    return instance;
}

template <class T, Keep K>
T* create(World& world, std::string_view name) {
    return hold<T, K>(world, &world.createObject(std::string(name)).template addComponent<T>());
}

}  // namespace single_instance_detail

template <class T>
T* existingInstance() {
    return single_instance_detail::live<T>();
}

template <class T>
void claimInstance(T& instance) {
    single_instance_detail::Slot<T>::handle = &instance;
    single_instance_detail::Slot<T>::missLogged = false;
}

template <class T, Keep K = Keep::WithScene>
T* sceneInstance() {
    namespace d = single_instance_detail;
    if (T* cached = d::live<T>()) return cached;
    World* world = d::worldOrLog<T>();
    if (!world) return nullptr;
    if (T* found = d::search<T>(*world)) return d::hold<T, K>(*world, found);
    if (!d::Slot<T>::missLogged) {
        d::Slot<T>::missLogged = true;
        log::info(std::string(typeNameOf<T>()) + " not found in the loaded scenes", "Ins");
    }
    return nullptr;
}

template <class T, Keep K = Keep::WithScene>
T* sceneOrNewInstance() {
    namespace d = single_instance_detail;
    if (T* cached = d::live<T>()) return cached;
    World* world = d::worldOrLog<T>();
    if (!world) return nullptr;
    if (T* found = d::search<T>(*world)) return d::hold<T, K>(*world, found);
    return d::create<T, K>(*world, typeNameOf<T>());
}

template <class T, Keep K = Keep::WithScene>
T* newInstance(std::string_view name = typeNameOf<T>()) {
    namespace d = single_instance_detail;
    if (T* cached = d::live<T>()) return cached;
    World* world = d::worldOrLog<T>();
    return world ? d::create<T, K>(*world, name) : nullptr;
}

template <class T>
T* newInstanceOn(GameObject* host) {
    namespace d = single_instance_detail;
    if (T* cached = d::live<T>()) return cached;
    if (!host) {
        if (!d::Slot<T>::missLogged) {
            d::Slot<T>::missLogged = true;
            log::warning(std::string(typeNameOf<T>()) + " has no object to be created on", "Ins");
        }
        return nullptr;
    }
    claimInstance(host->template addComponent<T>());
    return d::live<T>();
}

}  // namespace engine
