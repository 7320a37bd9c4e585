#pragma once
// The registry of asset-record types. A record is a plain class with a constructor without
// arguments; its fields are bound like a component's:
//   registerRecord<ResourceSO>("ResourceSO")
//       .field("resourceType", &ResourceSO::resourceType)
//       .field("icon", &ResourceSO::icon);
// A record file is a JSON object naming its type: {"$type": "ResourceSO", "resourceType": ...}.
// Register every type at start-up, before the first load.

#include "engine/assets/field_list.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

struct RecordType {
    std::string name;
    std::type_index type;
    std::shared_ptr<void> (*create)();
    void (*read)(const json& object, void* record, const FieldReader& r, const std::string& path);
    json (*write)(const void* record, FieldWriter& w);
    json (*describe)();
};

class RecordTypes {
public:
    static RecordTypes& instance();

    template <class T>
    FieldBinder<T> add(std::string name);
    const RecordType* find(std::string_view name) const;
    const RecordType* find(std::type_index type) const;
    // In name order.
    std::vector<const RecordType*> all() const;

private:
    void insert(RecordType type);
    std::map<std::string, std::unique_ptr<RecordType>, std::less<>> _types;
};

template <class T>
FieldBinder<T> registerRecord(std::string name) {
    return RecordTypes::instance().add<T>(std::move(name));
}

template <class T>
FieldBinder<T> RecordTypes::add(std::string name) {
    static_assert(std::is_default_constructible_v<T>, "a record needs a constructor without arguments");
    FieldList<T>& list = fieldsOf<T>();
    list.clear();
    list.setTypeName(name);
    insert(RecordType{
        std::move(name),
        std::type_index(typeid(T)),
        []() -> std::shared_ptr<void> { return std::make_shared<T>(); },
        [](const json& j, void* record, const FieldReader& r, const std::string& path) {
            fieldsOf<T>().read(j, *static_cast<T*>(record), r, path);
        },
        [](const void* record, FieldWriter& w) {
            return fieldsOf<T>().write(*static_cast<const T*>(record), w);
        },
        []() { return fieldsOf<T>().describe(); },
    });
    return bindDeclaredFields(FieldBinder<T>(list));
}

}  // namespace engine
