/*
 * Turns live objects back into the JSON that buildScene() reads. The FileWriter constructor
 * numbers the objects and components, then saveSceneFile() walks the same roots twice with those
 * numbers. References in fields pass through referenceTo(), which records the target in
 * _referenced, and the second walk writes ids for the members of that set. The objects must not
 * change between the walks, since _ids is keyed by address.
 */
#include "engine/assets/field_codec.h"
#include "engine/log/log.h"
#include "engine/component_registry/component_registry.h"
#include "engine/scene_files/scene_file.h"

#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

namespace engine {
namespace {

// Writes objects twice: the first pass only learns which objects and components are referred
// to, so that the second gives local ids to those alone.
class FileWriter final : public FieldWriter {
public:
    explicit FileWriter(const std::vector<const GameObject*>& roots) {
        for (const GameObject* root : roots) number(*root);
    }

    json write(const std::vector<const GameObject*>& roots, bool final) {
        _final = final;
        json objects = json::array();
        for (const GameObject* root : roots) objects.push_back(writeObject(*root));
        return json{{"objects", std::move(objects)}};
    }

    json referenceTo(const Object* target) override {
        if (!target) return nullptr;
        auto it = _ids.find(target);
        if (it == _ids.end()) {
            // Silent in the first pass, or each warning would be logged twice.
            if (_final) log::warning("A reference to an object outside the saved objects was saved as null");
            return nullptr;
        }
        _referenced.insert(target);
        return "#" + it->second;
    }

private:
    // Numbers run depth first: a root with two components and one child gets 1, its components 2
    // and 3, and the child 4, so a reference to the child is "#4".
    void number(const GameObject& object) {
        _ids[&object] = std::to_string(++_count);
        for (size_t i = 0; i < object.componentCount(); ++i)
            _ids[&object.component(i)] = std::to_string(++_count);
        for (size_t i = 0; i < object.childCount(); ++i) number(object.child(i));
    }

    // False throughout the first pass, whose set is still incomplete: an object may be referred to
    // by one written after it.
    bool referenced(const Object& o) const { return _final && _referenced.count(&o); }

    // Objects cloned from a template are written out in full; no "template" key is made, so the
    // link to the template file is not kept.
    json writeObject(const GameObject& object) {
        FieldWriter& self = *this;
        json out = json::object();
        if (referenced(object)) out["id"] = _ids[&object];
        const Transform& t = object.transform();
        out["name"] = object.name();
        out["tag"] = object.tag();
        out["layer"] = object.layer();
        out["active"] = object.activeSelf();
        out["position"] = FieldCodec<Vec3>::write(t.localPosition(), self);
        out["rotation"] = FieldCodec<Quat>::write(t.localRotation(), self);
        out["scale"] = FieldCodec<Vec3>::write(t.localScale(), self);
        json components = json::array();
        for (size_t i = 0; i < object.componentCount(); ++i) {
            const Component& c = object.component(i);
            if (c.isDestroying()) continue;
            const ComponentType* type = ComponentRegistry::instance().find(c);
            if (!type) {
                if (_final)
                    log::warning(std::string("A component was not saved: its type is not registered (") +
                                     typeid(c).name() + ")",
                                 object.name());
                continue;
            }
            json entry = type->write(c, self);
            entry["$type"] = type->name;
            // Left out when true, which the file format assumes; empty lists below are left out
            // for the same reason.
            if (!c.enabled()) entry["$enabled"] = false;
            if (referenced(c)) entry["$id"] = _ids[&c];
            components.push_back(std::move(entry));
        }
        if (!components.empty()) out["components"] = std::move(components);
        json children = json::array();
        for (size_t i = 0; i < object.childCount(); ++i) children.push_back(writeObject(object.child(i)));
        if (!children.empty()) out["children"] = std::move(children);
        return out;
    }

    std::unordered_map<const Object*, std::string> _ids;
    std::unordered_set<const Object*> _referenced;
    int _count = 0;
    bool _final = false;
};

}  // namespace

json saveSceneFile(const std::vector<const GameObject*>& roots) {
    FileWriter writer(roots);
    // The result is dropped; this pass is run to fill _referenced.
    writer.write(roots, false);
    return writer.write(roots, true);
}

}  // namespace engine
