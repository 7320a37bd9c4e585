/*
 * Holds the descriptions of component types and finds them by name or by a live component's class.
 * The name map owns each record and the class map only points into it, so the two must change
 * together. The clone hook uses the class lookup to remap references in copied components.
 */
#include "engine/component_registry/component_registry.h"

#include "engine/log/log.h"
#include "engine/object/world.h"

namespace engine {

ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::insert(ComponentType type) {
    auto it = _byName.find(type.name);
    // Registering the same name and class again replaces the record; a different class is refused
    // and the first one stays.
    if (it != _byName.end() && it->second->type != type.type) {
        log::error("Component type registered twice with different classes: " + type.name);
        return;
    }
    // Copied out because the move below takes the string away.
    std::string name = type.name;
    auto owned = std::make_unique<ComponentType>(std::move(type));
    // Repointed before the next line frees a replaced record, so the class map does not keep a
    // dead pointer.
    _byType.insert_or_assign(owned->type, owned.get());
    _byName[name] = std::move(owned);
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::find(const Component& c) const {
    // typeid on a reference gives the dynamic class, so an unregistered subclass is not found
    // through its base.
    auto it = _byType.find(std::type_index(typeid(c)));
    return it == _byType.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::all() const {
    std::vector<const ComponentType*> out;
    for (const auto& [name, t] : _byName) out.push_back(t.get());
    return out;
}

void ComponentRegistry::installCloneFixup(World& world) const {
    // The hook keeps this registry's address, so the registry must outlive its use by the world.
    world.setCloneFixup([this](const GameObject& original, GameObject&, const ObjectRemap& map) {
        for (size_t i = 0; i < original.componentCount(); ++i) {
            auto* copy = dynamic_cast<Component*>(map(&original.component(i)));
            if (!copy) continue;
            if (const ComponentType* type = find(*copy)) type->remap(*copy, map);
        }
    });
}

}  // namespace engine
