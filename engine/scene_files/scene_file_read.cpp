/*
 * Turns parsed scene and template JSON into objects in phases. buildScene() and buildTemplate()
 * get the root list from objectList() and pass roots to a FileBuilder, whose buildObject() makes
 * the object tree at once but only queues the component lists. buildComponents() then attaches the
 * components and reads their fields last, when findLocal() can resolve any id or name in the file.
 * The queues point into the JSON and at the built objects, so both must stay alive until
 * buildComponents() returns. A bad piece is reported and skipped while its siblings go on.
 */
#include "engine/assets/assets_root.h"
#include "engine/assets/data_file.h"
#include "engine/assets/field_codec.h"
#include "engine/component_registry/component_registry.h"
#include "engine/scene_files/scene_file.h"
#include "engine/scene_files/templates.h"

#include <filesystem>
#include <map>

namespace engine {
namespace {

// Where a built object goes: under a parent, at the root of a scene, or on its own.
struct Place {
    // makeObject() tests parent, then scene, and otherwise writes through `alone`, so one of the
    // three must be set.
    GameObject* parent = nullptr;
    Scene* scene = nullptr;
    std::unique_ptr<GameObject>* alone = nullptr;
};

class FileBuilder final : public FieldReader {
public:
    FileBuilder(World* world, const DataFile& file) : FieldReader(file), _world(world) {}

    GameObject* buildObject(const json& entry, const std::string& path, Place place);
    void buildComponents();
    Object* findLocal(const std::string& ref, const std::string& path) const override;

private:
    GameObject* makeObject(const json& entry, Place place);
    GameObject* cloneTemplate(const json& entry, const std::string& path, Place place);
    void applyKey(GameObject& object, const std::string& key, const json& value, const std::string& path);
    void remember(const json& id, Object& object, const std::string& path);

    struct PendingComponents {
        GameObject* object;
        const json* list;
        std::string path;
    };
    struct PendingFields {
        Component* component;
        const ComponentType* type;
        const json* entry;
        std::string path;
    };

    World* _world;
    std::vector<GameObject*> _roots;
    // Objects and components share these ids. std::less<> lets findLocal() look up a string_view
    // without building a string.
    std::map<std::string, Object*, std::less<>> _ids;
    std::vector<PendingComponents> _components;
    std::vector<PendingFields> _fields;
};

// Null means that the entry was not an object or its template could not be cloned; the entry's
// children are then left out too.
GameObject* FileBuilder::buildObject(const json& entry, const std::string& path, Place place) {
    if (!entry.is_object()) {
        problem(path, "expected an object");
        return nullptr;
    }
    GameObject* object =
        entry.contains("template") ? cloneTemplate(entry, path, place) : makeObject(entry, place);
    if (!object) return nullptr;
    if (!place.parent) _roots.push_back(object);
    // For a clone these keys change what the template gave, and a key left out keeps the
    // template's value.
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (it.key() != "template" && it.key() != "children")
            applyKey(*object, it.key(), it.value(), jsonPath(path, it.key()));
    if (auto children = entry.find("children"); children != entry.end()) {
        std::string at = jsonPath(path, "children");
        if (!children->is_array()) {
            problem(at, "expected a list");
        } else {
            for (size_t i = 0; i < children->size(); ++i)
                buildObject((*children)[i], jsonPath(at, i), {object});
        }
    }
    return object;
}

GameObject* FileBuilder::makeObject(const json& entry, Place place) {
    std::string name = "GameObject";
    // A mistyped name is reported when the keys are applied.
    if (auto it = entry.find("name"); it != entry.end() && it->is_string()) name = it->get<std::string>();
    if (place.parent) return &place.parent->createChild(std::move(name));
    if (place.scene) return &place.scene->createObject(std::move(name));
    *place.alone = std::make_unique<GameObject>(std::move(name));
    return place.alone->get();
}

GameObject* FileBuilder::cloneTemplate(const json& entry, const std::string& path, Place place) {
    std::string at = jsonPath(path, "template");
    const json& ref = entry["template"];
    if (!ref.is_string()) {
        problem(at, "expected the path of a template");
        return nullptr;
    }
    // A template's root belongs to the caller's unique_ptr, while instantiate() gives a clone that
    // lives under a parent or in a scene.
    if (place.alone) {
        problem(at, "the root object of a template cannot be a template instance");
        return nullptr;
    }
    if (!_world) {
        problem(at, "templates can be cloned only with a world");
        return nullptr;
    }
    const std::string& name = ref.get_ref<const std::string&>();
    // Checked before Templates::get(), which returns null for several reasons, so that a missing
    // file gets its own message.
    auto file = assetFile(name);
    std::error_code ec;
    if (!file || !std::filesystem::is_regular_file(*file, ec)) {
        problem(at, "template \"" + name + "\" not found");
        return nullptr;
    }
    // Problems inside the template are reported against its own file.
    const GameObject* original = Templates::instance().get(name);
    // Also null for a cycle: if template a holds b and b holds a, then a is still being read when
    // b asks for it, so b is built without that child.
    if (!original) {
        problem(at, "template \"" + name + "\" could not be loaded");
        return nullptr;
    }
    if (place.parent) return &_world->instantiate(*original, place.parent);
    // Without a parent, instantiate() uses the active scene, so the target is made active for the
    // call and the scene that was active before, if there was one, is put back.
    Scene* previous = _world->activeScene();
    _world->setActiveScene(*place.scene);
    GameObject& clone = _world->instantiate(*original);
    if (previous) _world->setActiveScene(*previous);
    return &clone;
}

// Each value is read into a local and set only when the codec accepts it, so a mistyped value
// leaves what the object had before.
void FileBuilder::applyKey(GameObject& object, const std::string& key, const json& value,
                           const std::string& path) {
    if (key == "name") {
        std::string name;
        if (FieldCodec<std::string>::read(value, name, *this, path)) object.setName(std::move(name));
    } else if (key == "id") {
        remember(value, object, path);
    } else if (key == "tag") {
        std::string tag;
        if (FieldCodec<std::string>::read(value, tag, *this, path)) object.setTag(std::move(tag));
    } else if (key == "layer") {
        int layer = 0;
        if (FieldCodec<int>::read(value, layer, *this, path)) object.setLayer(layer);
    } else if (key == "active") {
        bool active = true;
        if (FieldCodec<bool>::read(value, active, *this, path)) object.setActive(active);
    } else if (key == "position") {
        Vec3 p;
        if (FieldCodec<Vec3>::read(value, p, *this, path)) object.transform().setLocalPosition(p);
    } else if (key == "rotation") {
        Quat q;
        if (FieldCodec<Quat>::read(value, q, *this, path)) object.transform().setLocalRotation(q);
    } else if (key == "scale") {
        Vec3 s;
        if (FieldCodec<Vec3>::read(value, s, *this, path)) object.transform().setLocalScale(s);
    } else if (key == "components") {
        if (value.is_array())
            _components.push_back({&object, &value, path});
        else
            problem(path, "expected a list");
    } else {
        problem(path, "unknown key of an object");
    }
}

void FileBuilder::remember(const json& id, Object& object, const std::string& path) {
    if (!id.is_string() || id.get<std::string>().empty()) {
        problem(path, "expected a local id (a text that is not empty)");
        return;
    }
    // emplace() keeps the first entry: when two objects have the id "door", "#door" means the one
    // read first.
    if (!_ids.emplace(id.get<std::string>(), &object).second)
        problem(path, "local id \"" + id.get<std::string>() + "\" is used twice in this file");
}

// Call it once, after the last buildObject(): the queues are not emptied, so a second call would
// add the components again.
void FileBuilder::buildComponents() {
    const ComponentRegistry& registry = ComponentRegistry::instance();
    for (const PendingComponents& pending : _components) {
        for (size_t i = 0; i < pending.list->size(); ++i) {
            const json& entry = (*pending.list)[i];
            std::string path = jsonPath(pending.path, i);
            if (!entry.is_object()) {
                problem(path, "expected an object");
                continue;
            }
            auto typeName = entry.find("$type");
            if (typeName == entry.end() || !typeName->is_string()) {
                problem(jsonPath(path, "$type"), "expected the name of the component type");
                continue;
            }
            const ComponentType* type = registry.find(typeName->get<std::string>());
            if (!type) {
                problem(jsonPath(path, "$type"),
                        "unknown component type \"" + typeName->get<std::string>() + "\"");
                continue;
            }
            // The keys with "$" are applied before the component is attached, so one with
            // "$enabled": false is already off when the object receives it.
            std::unique_ptr<Component> component = type->create();
            for (auto it = entry.begin(); it != entry.end(); ++it) {
                const std::string& key = it.key();
                if (key == "$enabled") {
                    bool enabled = true;
                    if (FieldCodec<bool>::read(it.value(), enabled, *this, jsonPath(path, key)))
                        component->setEnabled(enabled);
                } else if (key == "$id") {
                    // The address stays good: addComponent() below takes the unique_ptr, and
                    // moving that does not move the component.
                    remember(it.value(), *component, jsonPath(path, key));
                } else if (key != "$type" && key[0] == '$') {
                    problem(jsonPath(path, key), "unknown key of a component");
                }
            }
            Component& added = pending.object->addComponent(std::move(component));
            _fields.push_back({&added, type, &entry, path});
        }
    }
    // Runs after the loop above because a field may name a component further on: "#mixer" read in
    // /objects/0 may be defined in /objects/3.
    for (const PendingFields& f : _fields) f.type->read(*f.entry, *f.component, *this, f.path);
}

Object* FileBuilder::findLocal(const std::string& ref, const std::string& path) const {
    if (ref.size() > 1 && ref[0] == '#') {
        if (auto it = _ids.find(std::string_view(ref).substr(1)); it != _ids.end()) return it->second;
        problem(path, "no object or component \"" + ref + "\" in this file");
        return nullptr;
    }
    std::string_view rest(ref);
    // "Door/Handle" splits into first "Door" and rest "Handle"; "Door" alone leaves rest empty,
    // which means the root itself.
    std::string_view first = rest.substr(0, rest.find('/'));
    rest = first.size() < rest.size() ? rest.substr(first.size() + 1) : std::string_view{};
    // Root names may repeat, so when one "Door" has no "Handle" the next "Door" is tried.
    for (GameObject* root : _roots) {
        if (root->name() != first) continue;
        if (GameObject* found = rest.empty() ? root : root->find(rest)) return found;
    }
    problem(path, "no object \"" + ref + "\" in this file");
    return nullptr;
}

// The result points into `data`. Null means there is no list to build from: the file was not read,
// has no "objects" key, or holds something else there.
const json* objectList(const SceneFileData& data, const DataFile& file) {
    if (!data.json) return nullptr;
    for (auto it = data.json->begin(); it != data.json->end(); ++it)
        if (it.key() != "objects") file.problem(jsonPath("", it.key()), "unknown key of a scene file");
    auto objects = data.json->find("objects");
    // Not reported here: for buildScene() a missing list is just an empty scene, while
    // buildTemplate() reports it itself.
    if (objects == data.json->end()) return nullptr;
    if (!objects->is_array()) {
        file.problem("/objects", "expected a list");
        return nullptr;
    }
    return &*objects;
}

}  // namespace

std::shared_ptr<const SceneFileData> readSceneFile(std::string path) {
    auto data = std::make_shared<SceneFileData>();
    data->path = std::move(path);
    data->json = readDataFile(DataFile(data->path));
    return data;
}

int buildScene(World& world, Scene& scene, const SceneFileData& data) {
    DataFile file(data.path);
    // Done before building, since cloneTemplate() may clone in this world straight away.
    ComponentRegistry::instance().installCloneFixup(world);
    const json* objects = objectList(data, file);
    // An unread file returns 1: its error was counted by the DataFile used in readSceneFile(), not
    // by this new one.
    if (!objects) return file.problemCount() + (data.json ? 0 : 1);
    FileBuilder builder(&world, file);
    for (size_t i = 0; i < objects->size(); ++i)
        builder.buildObject((*objects)[i], jsonPath("/objects", i), {nullptr, &scene});
    builder.buildComponents();
    return file.problemCount();
}

std::unique_ptr<GameObject> buildTemplate(World* world, const SceneFileData& data) {
    DataFile file(data.path);
    if (world) ComponentRegistry::instance().installCloneFixup(*world);
    const json* objects = objectList(data, file);
    if (!objects || objects->empty()) {
        // When the file could not be read, that error is already out, so nothing is added.
        if (data.json) file.problem("/objects", "a template holds one root object");
        return nullptr;
    }
    if (objects->size() > 1)
        file.problem("/objects", "a template holds one root object; only the first is used");
    // Stays null when the root entry is bad. It is declared before the builder, so the objects
    // outlive the builder's raw pointers to them.
    std::unique_ptr<GameObject> root;
    FileBuilder builder(world, file);
    builder.buildObject((*objects)[0], "/objects/0", {nullptr, nullptr, &root});
    builder.buildComponents();
    return root;
}

}  // namespace engine
