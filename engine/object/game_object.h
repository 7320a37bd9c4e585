#pragma once
// A node of the scene tree: name, tag, layer, active flag, a transform and components.
// A scene owns its root objects, an object owns its children and its components.
// Create objects through the World (World::createObject, World::instantiate) or as children
// (createChild); destroy them through World::destroy, which defers the deletion.

#include "engine/object/component.h"
#include "engine/object/transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

enum class KeepWorldPosition { No, Yes };
enum class IncludeInactive { No, Yes };

class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void setTag(std::string tag) { _tag = std::move(tag); }
    bool compareTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void setLayer(int layer) { _layer = layer; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void setActive(bool active);
    bool isDestroying() const { return _destroying; }

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene* scene() const { return _scene; }
    World* world() const;

    // Hierarchy.
    GameObject* parent() const {
        Transform* p = _transform.parent();
        return p ? &p->gameObject() : nullptr;
    }
    size_t childCount() const { return _children.size(); }
    GameObject& child(size_t index) const { return *_children[index]; }
    GameObject& createChild(std::string name);
    // Moves this object under `parent` (null: to the root of its scene).
    void setParent(GameObject* parent, KeepWorldPosition keep = KeepWorldPosition::Yes);
    // Objects moved under another parent so far, in every world: what a reader found among an
    // object's ancestors still holds while this count stays (new objects aside).
    static uint64_t parentChanges() { return _parentChanges; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    bool isChildOf(const GameObject& ancestor) const;
    // A descendant by a path of names, "Panel/Button".
    GameObject* find(std::string_view path) const;
    GameObject& root();

    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args);
    Component& addComponent(std::unique_ptr<Component> component);
    size_t componentCount() const { return _components.size(); }
    Component& component(size_t index) const { return *_components[index]; }

    template <class T>
    T* getComponent() const;
    template <class T>
    void getComponents(std::vector<T*>& out) const;
    template <class T>
    T* getComponentInChildren(IncludeInactive inactive = IncludeInactive::No) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(IncludeInactive inactive = IncludeInactive::No) const;
    template <class T>
    T* getComponentInParent(IncludeInactive inactive = IncludeInactive::No) const;

    // Visits this object and its descendants depth-first, parents before children.
    template <class F>
    void visit(F&& f);

private:
    friend class World;
    friend class Scene;
    friend class Transform;
    void linkParent(GameObject* parent) { _transform._parent = parent ? &parent->_transform : nullptr; }

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;  // true only inside a live scene
    bool _destroying = false;
    Transform _transform{*this};  // holds the link to the parent
    Scene* _scene = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    static inline uint64_t _parentChanges = 0;
};

template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    if constexpr (std::is_copy_constructible_v<T>)
        component->setCopier([](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        });
    T& ref = *component;
    addComponent(std::unique_ptr<Component>(std::move(component)));
    return ref;
}

template <class T>
T* GameObject::getComponent() const {
    for (const auto& c : _components)
        if (c->_destroyed)
            continue;
        else if (T* t = componentCast<T>(*c))
            return t;
    return nullptr;
}

template <class T>
void GameObject::getComponents(std::vector<T*>& out) const {
    for (const auto& c : _components)
        if (!c->_destroyed)
            if (T* t = componentCast<T>(*c)) out.push_back(t);
}

template <class T>
T* GameObject::getComponentInChildren(IncludeInactive inactive) const {
    if (inactive == IncludeInactive::No && !_activeInHierarchy) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (const auto& child : _children)
        if (T* t = child->getComponentInChildren<T>(inactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(IncludeInactive inactive) const {
    std::vector<T*> out;
    const_cast<GameObject*>(this)->visit([&](GameObject& o) {
        if (inactive == IncludeInactive::No && !o.activeInHierarchy()) return false;
        o.getComponents(out);
        return true;
    });
    return out;
}

template <class T>
T* GameObject::getComponentInParent(IncludeInactive inactive) const {
    for (const GameObject* o = this; o; o = o->parent()) {
        if (inactive == IncludeInactive::No && !o->_activeInHierarchy) continue;
        if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
}

// f returns void, or bool: false skips the object's children.
template <class F>
void GameObject::visit(F&& f) {
    if constexpr (std::is_same_v<decltype(f(*this)), bool>) {
        if (!f(*this)) return;
    } else {
        f(*this);
    }
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->visit(f);
}

template <class T>
T* Component::getComponent() const {
    return _gameObject->getComponent<T>();
}

}  // namespace engine
