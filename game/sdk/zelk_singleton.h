#pragma once
// The base of the SDK's single components. Instance() creates the one T on first use, on a
// new object named T::TypeName + " (singleton)" that survives scene loads; it never searches
// the scenes, so a T placed in a scene by hand is not the instance. Creation is guarded and
// happens once per world, whichever thread asks first (a test that makes a new world gets a
// new instance). On creation the component calls AwakeImpl().

#include "engine/log/log.h"
#include "engine/object/world.h"

#include <mutex>
#include <string>

namespace zelk {

template <class T>
class ZelkSingleton : public engine::Component {
public:
    // Null only when there is no world to create it in (logged).
    static T* Instance();
    // The instance if one was made and still lives; never creates one.
    static T* Existing();

    void onCreate() override { AwakeImpl(); }

protected:
    virtual void AwakeImpl() {}

private:
    static inline std::mutex _lazyMutex;
    static inline engine::Handle<T> LazyInstance;
};

template <class T>
T* ZelkSingleton<T>::Existing() {
    std::lock_guard lock(_lazyMutex);
    return LazyInstance.get();
}

template <class T>
T* ZelkSingleton<T>::Instance() {
    std::lock_guard lock(_lazyMutex);
    if (T* instance = LazyInstance.get()) return instance;
    engine::World* world = engine::World::current();
    if (!world) {
        engine::log::error(std::string(T::TypeName) + " not created: there is no world");
        return nullptr;
    }
    engine::GameObject& object = world->createObject(std::string(T::TypeName) + " (singleton)");
    world->keepAcrossLoads(object);
    T& instance = object.addComponent<T>();
    LazyInstance = engine::Handle<T>(instance);
    return &instance;
}

}  // namespace zelk
