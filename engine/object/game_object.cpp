/*
 * Maintains the tree of game objects: ownership, parent links, sibling order and attached
 * components. Parents own their children through unique pointers and a scene owns its roots, so a
 * move takes the pointer out of one list and puts it in another. The parent link itself lives in
 * the transform. After a change that can affect activity, the world is asked to propagate the
 * active state; outside a scene that step is skipped.
 */
#include "engine/object/game_object.h"

#include "engine/log/log.h"
#include "engine/object/world.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, then components: a component's destructor may still look at its object.
    _children.clear();
    // Left to member destruction, which runs in reverse order of declaration, the components would
    // go before the children.
    _components.clear();
}

World* GameObject::world() const {
    return _scene ? &_scene->world() : nullptr;
}

void GameObject::setActive(bool active) {
    _activeSelf = active;
    if (World* w = world()) w->propagateActive(*this);
}

GameObject& GameObject::createChild(std::string name) {
    auto child = std::make_unique<GameObject>(std::move(name));
    GameObject& ref = *child;
    // Parent and scene are set before propagateActive, so the world sees the child in its final
    // place.
    ref.linkParent(this);
    ref._scene = _scene;
    _children.push_back(std::move(child));
    if (World* w = world()) w->propagateActive(ref);
    return ref;
}

bool GameObject::isChildOf(const GameObject& ancestor) const {
    for (const GameObject* p = parent(); p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (GameObject* p = o->parent()) o = p;
    return *o;
}

void GameObject::setParent(GameObject* parent, KeepWorldPosition keep) {
    if (parent == this->parent()) return;
    // Without this check an object could end up owned by its own subtree, and the walks up the
    // parents would never end.
    if (parent && (parent == this || parent->isChildOf(*this))) {
        log::error("A game object cannot become a child of itself or of its descendants", _name);
        return;
    }
    // Read before the link changes, because world values depend on the current parent.
    Vec3 worldPosition = _transform.position();
    Quat worldRotation = _transform.rotation();
    Vec3 worldScale = _transform.lossyScale();

    // Holds ownership between the two lists; erasing the old entry would otherwise delete this
    // object.
    std::unique_ptr<GameObject> self;
    if (GameObject* old = this->parent()) {
        auto& siblings = old->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else if (_scene) {
        self = _scene->release(*this);
    }
    if (!self) {
        log::error("setParent on an object that no scene owns", _name);
        return;
    }

    Scene* scene = parent ? parent->_scene : _scene;
    linkParent(parent);
    ++_parentChanges;
    if (scene != _scene) {
        // Each object stores its own scene pointer, so the whole subtree has to be updated.
        visit([&](GameObject& o) { o._scene = scene; });
        if (scene) scene->world().noteAppeared(*this);
    }
    if (parent)
        parent->_children.push_back(std::move(self));
    else
        scene->_roots.push_back(std::move(self));

    _transform.markDirty();
    if (keep == KeepWorldPosition::Yes) {
        _transform.setPosition(worldPosition);
        _transform.setRotation(worldRotation);
        // The local scale is the world scale divided by the parent's: 6 under a parent scaled 2
        // becomes 3. A zero parent axis gives 0 instead of a division by zero.
        Vec3 parentScale = parent ? parent->transform().lossyScale() : Vec3(1);
        _transform.setLocalScale(Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                                      parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                                      parentScale.z != 0 ? worldScale.z / parentScale.z : 0));
    }
    // The new parent may be active where the old one was not, or the reverse.
    if (World* w = world()) w->propagateActive(*this);
}

int GameObject::siblingIndex() const {
    const auto& list = parent() ? parent()->_children : (_scene ? _scene->_roots : _children);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return 0;
}

void GameObject::setSiblingIndex(int index) {
    GameObject* p = parent();
    if (!p && !_scene) return;
    auto& list = p ? p->_children : _scene->_roots;
    int from = siblingIndex();
    // Out-of-range indices are clamped, which is how setAsLastSibling can pass a huge number.
    int to = std::clamp(index, 0, int(list.size()) - 1);
    if (from == to) return;
    auto self = std::move(list[size_t(from)]);
    list.erase(list.begin() + from);
    // The index counts in the list without this object. Moving A from 0 to 2 in A, B, C, D leaves
    // B, C, D, then gives B, C, A, D.
    list.insert(list.begin() + to, std::move(self));
    _transform.noteSiblingMove();
}

GameObject* GameObject::find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // The first child with a matching name is taken and never reconsidered: for
        // "Panel/Button", a second "Panel" is not tried if the first has no "Button". An empty
        // path returns this object.
        const GameObject* next = nullptr;
        for (const auto& c : current->_children)
            if (c->_name == part) {
                next = c.get();
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // Set before attachComponent, so the component can already reach its object when the world
    // receives it.
    ref._gameObject = this;
    _components.push_back(std::move(component));
    if (World* w = world()) w->attachComponent(*this, ref);
    return ref;
}

}  // namespace engine
