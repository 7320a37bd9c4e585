/*
 * Drives the life of scenes, objects and components. When an object becomes active its components
 * are created and enabled; an enabled one waits in a queue for its first frame and then joins
 * sorted lists, one per phase, that the run methods walk. Leaving a list only empties the slot,
 * and joining waits in a pending list, so callbacks may enable, disable or add components while a
 * phase runs. destroy only marks and queues; flushDestroyed does the deleting.
 */
#include "engine/object/world.h"

#include "engine/log/log.h"

#include <algorithm>

namespace engine {
// Reads the private ordering fields of components.
struct PhaseOrder {
    // Lower order runs first and the attach sequence breaks ties: with equal orders, sequence 5
    // runs before sequence 9.
    static bool before(const Component* a, const Component* b) {
        return a->_order != b->_order ? a->_order < b->_order : a->_sequence < b->_sequence;
    }
};

namespace {
World* gCurrent = nullptr;
// While above zero, components joining a phase wait in its pending list (see runFirstFrames).
// A world runs on one thread, so the count is the thread's.
thread_local int tBatchingJoins = 0;
// The last contents version given out in any world (see World::contentsVersionOf).
uint64_t gLastContentsVersion = 0;
bool phaseBefore(const Component* a, const Component* b) {
    return PhaseOrder::before(a, b);
}
}  // namespace

World::World() : _previous(gCurrent) {
    gCurrent = this;
    // Made first and live from the start, so a tree moved here by keepAcrossLoads is active at
    // once if its own flags allow it.
    _scenes.push_back(std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1));
    _persistent = _scenes.back().get();
    _persistent->_live = true;
}

World::~World() {
    // Scenes then go last to first, which leaves the persistent one to the end. The list is tested
    // again each time, so a scene created by some onDestroy is unloaded too.
    _routines.stopAll();
    while (!_scenes.empty()) unloadScene(*_scenes.back());
    if (gCurrent == this) gCurrent = _previous;
}

World* World::current() {
    return gCurrent;
}

Scene& World::createScene(std::string name, int buildIndex, Live live) {
    _scenes.push_back(std::make_unique<Scene>(*this, std::move(name), buildIndex));
    Scene& scene = *_scenes.back();
    scene._live = live == Live::Yes;
    // The first ordinary scene becomes the active one, live or not; later scenes do not take its
    // place.
    if (!_active || _active == _persistent) _active = &scene;
    return scene;
}

uint64_t World::newContentsVersion() {
    // One counter for all worlds, so a version kept from one world never equals a newer one from
    // another. The first given out is 1, which leaves 0 to mean that nothing has been seen yet.
    return ++gLastContentsVersion;
}

void World::noteAppeared(Component& c) {
    for (WatchedType& w : _watched)
        if (w.holds(c)) w.version = newContentsVersion();
}

void World::noteAppeared(GameObject& tree) {
    if (_watched.empty()) return;
    tree.visit([&](GameObject& o) {
        for (const auto& c : o._components)
            if (!c->_destroyed) noteAppeared(*c);
    });
}

void World::activateScene(Scene& scene) {
    if (scene._live) return;
    // Set before the roots are visited, because propagateActive lets a root be active only in a
    // live scene. A root added during the loop below is not in the copied list, but adopt
    // activates it itself.
    scene._live = true;
    // A root created here may move itself to the persistent scene (keepAcrossLoads), which
    // shifts the roots after it: go through the roots as they were.
    std::vector<GameObject*> roots;
    roots.reserve(scene._roots.size());
    for (const auto& root : scene._roots) roots.push_back(root.get());
    for (GameObject* root : roots) {
        noteAppeared(*root);
        propagateActive(*root);
    }
}

void World::unloadScene(Scene& scene) {
    while (!scene._roots.empty()) destroyNow(*scene._roots.back());
    forgetScene(scene);
}

void World::forgetScene(Scene& scene) {
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](auto& s) { return s.get() == &scene; });
    if (it == _scenes.end()) return;
    // Owns the scene until the function returns, so the comparisons below still have a valid
    // reference. The caller's reference is dead afterwards.
    std::unique_ptr<Scene> keep = std::move(*it);
    _scenes.erase(it);
    if (_active == &scene) {
        _active = nullptr;
        // The last live scene in the list wins. With none left the active scene stays null, and
        // createObject makes an "Untitled" one when next needed.
        for (auto& s : _scenes)
            if (s.get() != _persistent && s->_live) _active = s.get();
    }
    if (_persistent == &scene) _persistent = nullptr;
}

void World::keepAcrossLoads(GameObject& object) {
    // The whole tree moves, parents and siblings included. An active tree that is not being
    // destroyed gets no onDisable or onEnable, since propagateActive in adopt finds its state
    // unchanged.
    GameObject& root = object.root();
    if (!root._scene || root._scene == _persistent) return;
    auto owned = root._scene->release(root);
    if (owned) _persistent->adopt(std::move(owned));
}

GameObject& World::createObject(std::string name, GameObject* parent) {
    if (parent) return parent->createChild(std::move(name));
    if (!_active) createScene("Untitled");
    return _active->createObject(std::move(name));
}

GameObject& World::createObjectIn(Scene& scene, std::string name) {
    return scene.createObject(std::move(name));
}

bool World::inLiveScene(const GameObject& object) const {
    return object._scene && object._scene->_live;
}

// Builds the copy outside any scene and records each original with its counterpart, an object
// before its components and those before its children. Activation is left to instantiate, once the
// tree has its place.
std::unique_ptr<GameObject> World::cloneTree(const GameObject& original,
                                             std::vector<std::pair<const Object*, Object*>>& pairs) {
    auto copy = std::make_unique<GameObject>(original._name);
    pairs.emplace_back(&original, copy.get());
    copy->_tag = original._tag;
    copy->_layer = original._layer;
    copy->_activeSelf = original._activeSelf;
    copy->_transform.setLocal(original._transform.localPosition(), original._transform.localRotation(),
                              original._transform.localScale());
    for (const auto& c : original._components) {
        if (c->_destroyed) continue;
        std::unique_ptr<Component> cc = c->clone();
        if (!cc) {
            log::warning("A component of this object cannot be cloned and was left out", original._name);
            continue;
        }
        pairs.emplace_back(c.get(), cc.get());
        copy->addComponent(std::move(cc));
    }
    for (const auto& child : original._children) {
        auto cc = cloneTree(*child, pairs);
        cc->linkParent(copy.get());
        copy->_children.push_back(std::move(cc));
    }
    return copy;
}

GameObject& World::instantiate(const GameObject& original, GameObject* parent, KeepWorldPosition keep) {
    std::vector<std::pair<const Object*, Object*>> pairs;
    auto copy = cloneTree(original, pairs);
    // Runs before the copy is activated, so what the fixup sets is in place when onCreate is
    // called. map answers null for anything outside the cloned tree and for a component that could
    // not be cloned.
    if (_cloneFixup) {
        auto map = [&](const Object* o) -> Object* {
            for (auto& [from, to] : pairs)
                if (from == o) return to;
            return nullptr;
        };
        for (auto& [from, to] : pairs)
            if (auto* go = dynamic_cast<const GameObject*>(from))
                _cloneFixup(*go, *static_cast<GameObject*>(to), map);
    }
    GameObject& ref = *copy;
    Vec3 worldPosition = original._transform.position();
    Quat worldRotation = original._transform.rotation();
    if (parent) {
        ref.linkParent(parent);
        ref.visit([&](GameObject& o) { o._scene = parent->_scene; });
        parent->_children.push_back(std::move(copy));
        noteAppeared(ref);
        ref._transform.markDirty();
        // An original at world (11,0,0), with local position (1,0,0), goes under an unrotated,
        // unscaled parent at (5,0,0): Yes keeps it at (11,0,0) by making the local position
        // (6,0,0), while otherwise local (1,0,0) is kept and it lands at (6,0,0). This comes
        // before propagateActive so that onCreate sees the final placement.
        if (keep == KeepWorldPosition::Yes)
            ref._transform.setPositionAndRotation(worldPosition, worldRotation);
        propagateActive(ref);
    } else {
        if (!_active) createScene("Untitled");
        _active->adopt(std::move(copy));
    }
    return ref;
}

void World::destroy(GameObject& object) {
    // The flag drops repeated requests, so an object is queued once. Until the flush it stays in
    // the tree and its components keep running, but it cannot be activated again.
    if (object._destroying) return;
    object._destroying = true;
    _destroyQueue.emplace_back(&object);
}

void World::destroy(Component& component) {
    if (component._destroying) return;
    component._destroying = true;
    _destroyQueue.emplace_back(&component);
}

void World::flushDestroyed() {
    std::vector<Handle<Object>> batch;
    while (!_destroyQueue.empty()) {
        // Requests made by an onDestroy land in the emptied queue and are handled by the next pass
        // of the outer loop. If a parent and its child are both in the batch, deleting the parent
        // first makes the child's handle read null, and it is skipped.
        batch.swap(_destroyQueue);
        for (auto& h : batch) {
            Object* o = h.get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                destroyNow(*go);
            else if (auto* c = dynamic_cast<Component*>(o))
                destroyComponentNow(*c);
        }
        batch.clear();
    }
}

void World::destroyNow(GameObject& object) {
    object._destroying = true;
    // Active components in the tree get onDisable before any component gets onDestroy.
    if (object._activeInHierarchy) deactivate(object);
    object.visit([&](GameObject& o) {
        o._destroying = true;
        for (size_t i = 0; i < o._components.size(); ++i) {
            Component& c = *o._components[i];
            leavePhases(c);
            _routines.stopOwnedBy(c.id().key());
            if (c._created && !c._destroyed) {
                // Set before the call, so a destruction reached from inside onDestroy does not
                // call it a second time. A component that was never created gets no onDestroy.
                c._destroyed = true;
                c.onDestroy();
            }
            c._destroyed = true;
        }
    });
    // Ownership leaves the parent's or scene's list before the tree is deleted, so neither list
    // holds the object while destructors run.
    std::unique_ptr<GameObject> owned;
    if (GameObject* parent = object.parent()) {
        auto& siblings = parent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == &object; });
        if (it != siblings.end()) {
            owned = std::move(*it);
            siblings.erase(it);
        }
    } else if (object._scene) {
        owned = object._scene->release(object);
    }
    // `owned` deletes the tree here.
}

void World::destroyComponentNow(Component& c) {
    GameObject& object = *c._gameObject;
    disableComponent(c);
    // disableComponent returns early for a component that was not enabled, so this is done here as
    // well: the phase lists hold raw pointers and must not outlive the component.
    leavePhases(c);
    _routines.stopOwnedBy(c.id().key());
    if (c._created && !c._destroyed) {
        c._destroyed = true;
        c.onDestroy();
    }
    c._destroyed = true;
    auto& list = object._components;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void World::attachComponent(GameObject& object, Component& c) {
    noteAppeared(c);
    c._sequence = _nextSequence++;
    // Read once and kept, because the sorted phase lists rely on the order of their members not
    // changing.
    c._order = c.executionOrder();
    if (object._activeInHierarchy && !object._destroying) {
        c._created = true;
        c.onCreate();
        // Tested again because onCreate may have deactivated the object or disabled the component.
        // On an inactive object both calls wait for activate.
        if (c._enabled && object._activeInHierarchy && !c._destroyed) enableComponent(c);
    }
}

void World::propagateActive(GameObject& object) {
    bool parentActive = object.parent() ? object.parent()->_activeInHierarchy : inLiveScene(object);
    bool should = object._activeSelf && parentActive && !object._destroying;
    // Callbacks follow only from a real change, so calling this again with nothing changed does
    // nothing.
    if (should == object._activeInHierarchy) return;
    if (should)
        activate(object);
    else
        deactivate(object);
}

void World::activate(GameObject& object) {
    object._activeInHierarchy = true;
    // Sizes and the active flag are read again at each step, since a callback may add components
    // or deactivate the object. A component added meanwhile was already created and enabled by
    // attachComponent, and the tests below pass over it.
    for (size_t i = 0; i < object._components.size() && object._activeInHierarchy; ++i) {
        Component& c = *object._components[i];
        if (c._destroyed) continue;
        if (c._sequence == 0) {
            c._sequence = _nextSequence++;
            c._order = c.executionOrder();
        }
        if (!c._created) {
            c._created = true;
            c.onCreate();
        }
        if (c._enabled && !c._enabledCalled && object._activeInHierarchy && !c._destroyed) enableComponent(c);
    }
    for (size_t i = 0; i < object._children.size() && object._activeInHierarchy; ++i) {
        GameObject& child = *object._children[i];
        if (child._activeSelf && !child._activeInHierarchy && !child._destroying) activate(child);
    }
}

void World::deactivate(GameObject& object) {
    object._activeInHierarchy = false;
    for (size_t i = 0; i < object._components.size(); ++i) disableComponent(*object._components[i]);
    // The children's _activeSelf is left alone, so a later activate brings back just those that
    // are switched on themselves.
    for (size_t i = 0; i < object._children.size(); ++i)
        if (object._children[i]->_activeInHierarchy) deactivate(*object._children[i]);
}

void World::enableComponent(Component& c) {
    if (c._enabledCalled || c._destroyed || !c._created) return;
    c._enabledCalled = true;
    c.onEnable();
    if (!c._enabledCalled) return;  // onEnable disabled it again
    if (!c._firstFrameDone) {
        // The flag survives a disable, so enabling, disabling and enabling again before the first
        // frame leaves one queue entry.
        if (!c._firstFramePending) {
            c._firstFramePending = true;
            _firstFrameQueue.emplace_back(&c);
        }
    } else {
        joinPhases(c);
    }
}

void World::disableComponent(Component& c) {
    if (!c._enabledCalled) return;
    c._enabledCalled = false;
    leavePhases(c);
    _routines.stopOwnedBy(c.id().key());
    c.onDisable();
}

void World::runFirstFrames() {
    // Components enabled by an onFirstFrame are queued past n and wait for the next call. The
    // queue may grow meanwhile, hence the access by index.
    size_t n = _firstFrameQueue.size();
    // Components joining their phases here are merged into the lists once, at the end: a
    // scene's first frame joins every component, and merging each on its own is quadratic.
    ++tBatchingJoins;
    for (size_t i = 0; i < n; ++i) {
        Component* c = _firstFrameQueue[i].get();
        if (!c) continue;
        c->_firstFramePending = false;
        // One that is disabled now loses its turn but not its first frame: enabling it later
        // queues it again.
        if (!c->_enabledCalled || c->_destroying || c->_firstFrameDone) continue;
        // Set before the call, so a component that disables and enables itself inside onFirstFrame
        // joins its phases instead of being queued again.
        c->_firstFrameDone = true;
        c->onFirstFrame();
        if (c->_enabledCalled) joinPhases(*c);
    }
    --tBatchingJoins;
    _firstFrameQueue.erase(_firstFrameQueue.begin(), _firstFrameQueue.begin() + long(n));
    for (int p = 0; p < Component::kPhaseCount; ++p)
        if (!_phases[p].running) mergePending(p);
}

// A phase slot is -1 outside the phase, -2 while pending, and otherwise the component's index in
// the list, which lets leavePhases find it without a search.
void World::joinPhases(Component& c) {
    for (int p = 0; p < Component::kPhaseCount; ++p) {
        if (c._unusedPhases & Component::phaseBit(Phase(p))) continue;
        if (c._phaseSlot[p] != -1) continue;
        c._phaseSlot[p] = -2;  // pending
        _phases[p].pending.push_back(&c);
        if (!_phases[p].running && tBatchingJoins == 0) mergePending(p);
    }
}

void World::leavePhases(Component& c) {
    for (int p = 0; p < Component::kPhaseCount; ++p) {
        int32_t slot = c._phaseSlot[p];
        if (slot >= 0) {
            // Emptied rather than erased, so the other slots keep their indices and a running walk
            // neither skips nor repeats anyone.
            _phases[p].list[size_t(slot)] = nullptr;
            _phases[p].dirty = true;
        } else if (slot == -2) {
            auto& pending = _phases[p].pending;
            pending.erase(std::remove(pending.begin(), pending.end(), &c), pending.end());
        }
        c._phaseSlot[p] = -1;
    }
}

void World::compact(int p) {
    PhaseList& phase = _phases[p];
    if (!phase.dirty) return;
    auto& list = phase.list;
    size_t out = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) continue;
        // Closes the gaps in order: A, null, C becomes A, C, and C's slot goes from 2 to 1.
        list[out] = list[i];
        list[out]->_phaseSlot[p] = int32_t(out);
        ++out;
    }
    list.resize(out);
    phase.dirty = false;
}

void World::mergePending(int p) {
    PhaseList& phase = _phases[p];
    if (phase.pending.empty()) return;
    // The comparisons below dereference every entry, so empty slots must go first.
    compact(p);
    auto& pending = phase.pending;
    std::sort(pending.begin(), pending.end(), phaseBefore);
    auto& list = phase.list;
    size_t oldSize = list.size();
    // With list orders 0, 0, 5, a pending order 3 has to be merged in and every slot renumbered; a
    // pending order 8 is simply appended and only index 3 is written.
    bool append = list.empty() || phaseBefore(list.back(), pending.front());
    list.insert(list.end(), pending.begin(), pending.end());
    if (!append) std::inplace_merge(list.begin(), list.begin() + long(oldSize), list.end(), phaseBefore);
    for (size_t i = append ? oldSize : 0; i < list.size(); ++i) list[i]->_phaseSlot[p] = int32_t(i);
    pending.clear();
}

template <class Fn>
void World::runPhase(Phase which, Fn&& call) {
    const int p = int(which);
    const uint8_t bit = Component::phaseBit(which);
    PhaseList& phase = _phases[p];
    // While set, joiners stay pending and the list is not compacted, so a component that joins
    // during the walk is first called on the next run.
    phase.running = true;
    auto& list = phase.list;
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c) continue;
        call(*c);
        // A component whose bit is set after the call is dropped, and joinPhases will not add it
        // back. If the call made it leave, its slot is already null; it may even be pending again,
        // and that -2 must not be overwritten.
        if ((c->_unusedPhases & bit) && list[i] == c) {
            list[i] = nullptr;
            c->_phaseSlot[p] = -1;
            phase.dirty = true;
        }
    }
    phase.running = false;
    // Needed on its own, since mergePending returns before compacting when nothing is pending.
    compact(p);
    mergePending(p);
}

void World::runUpdates() {
    runPhase(Phase::Update, [](Component& c) { c.onUpdate(); });
}

void World::runAfterUpdates() {
    runPhase(Phase::AfterUpdate, [](Component& c) { c.afterUpdate(); });
}

void World::runPhysicsStep() {
    runPhase(Phase::Physics, [](Component& c) { c.onPhysicsStep(); });
}

void World::notifyFocus(bool focused) {
    for (auto* c : findObjectsOfType<Component>()) c->onApplicationFocus(focused);
}

void World::notifyQuit() {
    for (auto* c : findObjectsOfType<Component>()) c->onApplicationQuit();
}

GameObject* World::findFirstActive(const std::function<bool(const GameObject&)>& matches) {
    for (auto& scene : _scenes) {
        if (!scene->_live) continue;
        GameObject* found = nullptr;
        scene->visit([&](GameObject& o) {
            // Scene::visit goes on to the next root whatever the callback answers, so this test
            // keeps the first match from being replaced.
            if (found || !o._activeInHierarchy) return false;
            if (matches(o)) found = &o;
            return !found;
        });
        if (found) return found;
    }
    return nullptr;
}

GameObject* World::findObject(std::string_view name) {
    return findFirstActive([&](const GameObject& o) { return o._name == name; });
}

GameObject* World::findWithTag(std::string_view tag) {
    return findFirstActive([&](const GameObject& o) { return o._tag == tag; });
}

}  // namespace engine
