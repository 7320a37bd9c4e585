/*
 * Keeps a scene's ordered root list, taking roots in through adopt and handing their ownership
 * back through release.
 */
#include "engine/object/scene.h"

#include "engine/object/world.h"

namespace engine {

Scene::Scene(World& world, std::string name, int buildIndex)
    : _world(&world), _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::createObject(std::string name) {
    return adopt(std::make_unique<GameObject>(std::move(name)));
}

GameObject& Scene::adopt(std::unique_ptr<GameObject> object) {
    GameObject& ref = *object;
    ref.linkParent(nullptr);
    // Set for the whole tree before propagateActive, which asks whether the root's scene is live
    // and may run onCreate at once.
    ref.visit([&](GameObject& o) { o._scene = this; });
    _roots.push_back(std::move(object));
    _world->noteAppeared(ref);
    ref._transform.markDirty();
    _world->propagateActive(ref);
    return ref;
}

std::unique_ptr<GameObject> Scene::release(GameObject& root) {
    for (size_t i = 0; i < _roots.size(); ++i) {
        if (_roots[i].get() == &root) {
            auto out = std::move(_roots[i]);
            _roots.erase(_roots.begin() + long(i));
            return out;
        }
    }
    // Null for an object that is not a root here; nothing is removed.
    return nullptr;
}

}  // namespace engine
