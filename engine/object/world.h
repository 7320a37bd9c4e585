#pragma once
// The running world: its scenes, the lifecycle dispatch, deferred destruction, the routine
// runner and the frame's time. One world is current at a time (World::current()); code that
// needs "the loaded scenes" (finders, singletons) goes through it.
//
// Edits while a phase runs are safe: components that become enabled join a phase after the
// phase ends, components that leave are skipped, and deletion waits for flushDestroyed().

#include "engine/object/game_object.h"
#include "engine/object/scene.h"
#include "engine/routine/routine_runner.h"
#include "engine/time/time.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world made last and not yet deleted.
    static World* current();

    Time& time() { return _time; }
    const Time& time() const { return _time; }
    RoutineRunner& routines() { return _routines; }

    // Scenes. The active scene receives new objects; the persistent scene holds objects kept
    // across scene loads. A scene made with createScene is live at once unless told otherwise.
    enum class Live { Yes, No };
    Scene& createScene(std::string name, int buildIndex = -1, Live live = Live::Yes);
    // Makes a scene built while not live run: every component is created and enabled, in
    // hierarchy order, before any first frame.
    void activateScene(Scene& scene);
    // Destroys every object of the scene at once and removes it.
    void unloadScene(Scene& scene);
    Scene* activeScene() const { return _active; }
    void setActiveScene(Scene& scene) { _active = &scene; }
    Scene& persistentScene() { return *_persistent; }
    size_t sceneCount() const { return _scenes.size(); }
    Scene& scene(size_t index) const { return *_scenes[index]; }
    // Moves a root object (or the root of the given object) to the persistent scene.
    void keepAcrossLoads(GameObject& object);

    // Objects.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    GameObject& createObjectIn(Scene& scene, std::string name);
    // Clones an object tree with its names, flags, transforms and components. The clone goes
    // under `parent` (or to the root of the active scene) and runs its lifecycle at once.
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr,
                            KeepWorldPosition keep = KeepWorldPosition::No);
    // Deferred: the object (or component) is deleted at the end of the frame.
    void destroy(GameObject& object);
    void destroy(Component& component);
    // Hook for cloned components whose fields refer into the cloned tree: called with
    // (original, clone) for every pair after the whole tree is copied.
    using CloneFixup = std::function<void(const GameObject& original, GameObject& clone,
                                          const std::function<Object*(const Object*)>& map)>;
    void setCloneFixup(CloneFixup fixup) { _cloneFixup = std::move(fixup); }

    // A number that changes whenever a T may newly be found in a live scene: a T added, or a
    // tree holding one adopted by a scene, cloned or moved into another scene, a scene holding
    // one made live. While it holds, a whole-scene search for T that missed still misses, and
    // one that found a list finds no more (some may have been deactivated or deleted since).
    // The numbers are unique across types and worlds, so one kept from another world never
    // matches. T is watched from its first call on: each component that appears afterwards is
    // checked against every watched type, a few nanoseconds each.
    template <class T>
    uint64_t contentsVersionOf();

    // First object found in the live scenes, in scene and hierarchy order.
    template <class T>
    T* findFirstObjectOfType(IncludeInactive inactive = IncludeInactive::No);
    template <class T>
    std::vector<T*> findObjectsOfType(IncludeInactive inactive = IncludeInactive::No);
    GameObject* findObject(std::string_view name);  // active objects only
    GameObject* findWithTag(std::string_view tag);

    // Frame phases, called by the frame loop in this order.
    void runPhysicsStep();
    void runFirstFrames();
    void runUpdates();
    void runRoutines() { _routines.resumeWaiting(); }
    void runAfterUpdates();
    void runEndOfFrame() { _routines.resumeEndOfFrame(); }
    void flushDestroyed();
    void notifyFocus(bool focused);
    void notifyQuit();

    // Counts for tests and benchmarks.
    size_t updateListSize() const { return _phases[int(Component::Phase::Update)].list.size(); }
    uint64_t wholeSceneSearches() const { return _wholeSceneSearches; }

private:
    friend class GameObject;
    friend class Component;
    friend class Scene;

    using Phase = Component::Phase;
    struct PhaseList {
        std::vector<Component*> list;
        std::vector<Component*> pending;
        bool dirty = false;
        bool running = false;
    };

    struct WatchedType {
        bool (*holds)(Component&);
        uint64_t version;
    };
    template <class T>
    static bool isA(Component& c) {
        return componentCast<T>(c) != nullptr;
    }
    static uint64_t newContentsVersion();
    void noteAppeared(Component& c);
    void noteAppeared(GameObject& tree);
    void attachComponent(GameObject& object, Component& component);
    void propagateActive(GameObject& object);
    void activate(GameObject& object);
    void deactivate(GameObject& object);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void joinPhases(Component& c);
    void leavePhases(Component& c);
    void mergePending(int phase);
    void compact(int phase);
    template <class Fn>
    void runPhase(Phase phase, Fn&& call);
    void destroyNow(GameObject& object);
    void destroyComponentNow(Component& c);
    void forgetScene(Scene& scene);
    bool inLiveScene(const GameObject& object) const;
    // The first active object of the live scenes, in scene and tree order, that `matches`.
    GameObject* findFirstActive(const std::function<bool(const GameObject&)>& matches);
    std::unique_ptr<GameObject> cloneTree(const GameObject& original,
                                          std::vector<std::pair<const Object*, Object*>>& pairs);

    Time _time;
    RoutineRunner _routines{_time};
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _active = nullptr;
    Scene* _persistent = nullptr;
    PhaseList _phases[Component::kPhaseCount];
    std::vector<Handle<Component>> _firstFrameQueue;
    std::vector<Handle<Object>> _destroyQueue;
    uint64_t _nextSequence = 1;
    std::vector<WatchedType> _watched;
    uint64_t _wholeSceneSearches = 0;
    CloneFixup _cloneFixup;
    World* _previous = nullptr;
};

template <class T>
uint64_t World::contentsVersionOf() {
    for (const WatchedType& w : _watched)
        if (w.holds == &isA<T>) return w.version;
    return _watched.emplace_back(WatchedType{&isA<T>, newContentsVersion()}).version;
}

template <class T>
T* World::findFirstObjectOfType(IncludeInactive inactive) {
    ++_wholeSceneSearches;
    for (auto& scene : _scenes) {
        if (!scene->isLive()) continue;
        T* found = nullptr;
        scene->visit([&](GameObject& o) {
            if (found || (inactive == IncludeInactive::No && !o.activeInHierarchy())) return false;
            found = o.getComponent<T>();
            return !found;
        });
        if (found) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::findObjectsOfType(IncludeInactive inactive) {
    ++_wholeSceneSearches;
    std::vector<T*> out;
    for (auto& scene : _scenes) {
        if (!scene->isLive()) continue;
        scene->visit([&](GameObject& o) {
            if (inactive == IncludeInactive::No && !o.activeInHierarchy()) return false;
            o.getComponents(out);
            return true;
        });
    }
    return out;
}

}  // namespace engine
