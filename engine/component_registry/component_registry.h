#pragma once
// The registry of component types that scene and template files can name. Each type declares
// its fields once, in its own source (see engine/assets/field_list.h), and the area's list
// registers it with one line:
//   void Mixer::bindFields(engine::FieldBinder<Mixer>& fields) {
//       fields.field("speed", &Mixer::speed)      // float
//           .field("output", &Mixer::output)      // Handle<ProductStack>, "#stack" in data
//           .field("steps", &Mixer::steps);       // std::vector<UpgradeStep>, a registered struct
//   }
//   registerComponent<Mixer>("Mixer");
// The declaration serves loading, checking, saving and cloning. Register every type at
// start-up, before the first scene or template is read. A component made from data is cloned
// field by field (its other members start at their defaults), and handles into a cloned tree
// are moved onto the clone once the clone fixup is installed.

#include "engine/component_registry/handle_codec.h"
#include "engine/object/component.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class World;

struct ComponentType {
    std::string name;
    std::type_index type;
    std::unique_ptr<Component> (*create)();
    void (*read)(const json& object, Component& c, const FieldReader& r, const std::string& path);
    json (*write)(const Component& c, FieldWriter& w);
    void (*remap)(Component& c, const ObjectRemap& map);
    json (*describe)();
};

class ComponentRegistry {
public:
    static ComponentRegistry& instance();

    template <class T>
    FieldBinder<T> add(std::string name);
    const ComponentType* find(std::string_view name) const;
    // By the component's own class (not a base of it).
    const ComponentType* find(const Component& c) const;
    // In name order.
    std::vector<const ComponentType*> all() const;

    // Makes world.instantiate move handles that point into the cloned tree onto the clone.
    void installCloneFixup(World& world) const;

private:
    void insert(ComponentType type);
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> _byName;
    std::map<std::type_index, const ComponentType*> _byType;
};

template <class T>
FieldBinder<T> registerComponent(std::string name) {
    return ComponentRegistry::instance().add<T>(std::move(name));
}

// The copier of components made from data: a fresh T with the registered fields copied.
template <class T>
std::unique_ptr<Component> copyRegisteredFields(const Component& original) {
    auto copy = std::make_unique<T>();
    fieldsOf<T>().copy(static_cast<const T&>(original), *copy);
    copy->setEnabled(original.enabled());
    copy->setCopier(&copyRegisteredFields<T>);
    return copy;
}

template <class T>
FieldBinder<T> ComponentRegistry::add(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    static_assert(std::is_default_constructible_v<T>,
                  "a component made from data needs a constructor without arguments");
    FieldList<T>& list = fieldsOf<T>();
    list.clear();
    list.setTypeName(name);
    insert(ComponentType{
        std::move(name),
        std::type_index(typeid(T)),
        []() -> std::unique_ptr<Component> {
            auto c = std::make_unique<T>();
            c->setCopier(&copyRegisteredFields<T>);
            return c;
        },
        [](const json& j, Component& c, const FieldReader& r, const std::string& path) {
            fieldsOf<T>().read(j, static_cast<T&>(c), r, path);
        },
        [](const Component& c, FieldWriter& w) { return fieldsOf<T>().write(static_cast<const T&>(c), w); },
        [](Component& c, const ObjectRemap& map) { fieldsOf<T>().remap(static_cast<T&>(c), map); },
        []() { return fieldsOf<T>().describe(); },
    });
    return bindDeclaredFields(FieldBinder<T>(list));
}

}  // namespace engine
