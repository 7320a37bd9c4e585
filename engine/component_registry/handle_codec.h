#pragma once
// Handles as fields: references to an object or component of the same scene or template file.
// In data a reference is "#localId" (an object's "id" or a component's "$id") or a path of
// object names from the file's roots ("Room/Door"); null is no reference. A component
// handle that names an object takes that object's first component of the handle's type.
// When a tree is cloned, handles into the tree are moved onto the clone's objects.

#include "engine/assets/field_list.h"
#include "engine/object/game_object.h"
#include "engine/object/handle.h"

namespace engine {

template <class T>
struct FieldCodec<Handle<T>> {
    static std::string targetName() {
        if constexpr (std::is_same_v<T, GameObject>)
            return "object";
        else if (!fieldsOf<T>().typeName().empty())
            return fieldsOf<T>().typeName();
        else
            return "component of the field's type";
    }
    static std::string kind() { return "reference to " + targetName(); }

    static bool read(const json& j, Handle<T>& out, const FieldReader& r, const std::string& path) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        if (!j.is_string()) {
            r.problem(path, "expected a reference (\"#id\" or a path of names) or null");
            return false;
        }
        Object* target = r.findLocal(j.get<std::string>(), path);
        if (!target) return false;
        T* found = nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            found = dynamic_cast<GameObject*>(target);
            if (auto* c = dynamic_cast<Component*>(target)) found = &c->gameObject();
        } else {
            found = dynamic_cast<T*>(target);
            if (auto* object = dynamic_cast<GameObject*>(target)) found = object->getComponent<T>();
        }
        if (!found) {
            r.problem(path, "\"" + j.get<std::string>() + "\" is not a " + targetName());
            return false;
        }
        out = Handle<T>(found);
        return true;
    }
    static json write(const Handle<T>& h, FieldWriter& w) { return w.referenceTo(h.get()); }
    static void remap(Handle<T>& h, const ObjectRemap& map) {
        if (T* mapped = dynamic_cast<T*>(map(h.get()))) h = Handle<T>(mapped);
    }
};

}  // namespace engine
