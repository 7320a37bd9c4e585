#pragma once
// A scene: an ordered list of root objects, owned by the World. A scene is live once it has
// been activated; objects of a scene that is not live (one being built, or a store of
// templates) get no lifecycle calls.

#include "engine/object/game_object.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;

class Scene {
public:
    Scene(World& world, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    int buildIndex() const { return _buildIndex; }
    bool isLive() const { return _live; }
    World& world() const { return *_world; }

    size_t rootCount() const { return _roots.size(); }
    GameObject& root(size_t index) const { return *_roots[index]; }
    // Creates a root object at the end of the root list.
    GameObject& createObject(std::string name);
    // Adopts a root made elsewhere (a clone, a loaded tree).
    GameObject& adopt(std::unique_ptr<GameObject> object);

    template <class F>
    void visit(F&& f) {
        for (size_t i = 0; i < _roots.size(); ++i) _roots[i]->visit(f);
    }

private:
    friend class World;
    friend class GameObject;

    std::unique_ptr<GameObject> release(GameObject& root);

    World* _world;
    std::string _name;
    int _buildIndex;
    bool _live = false;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace engine
