/*
 * Stores record types in one process-wide map keyed by name, which insert fills and both finds
 * search; an entry's address stays the same until its name is registered again.
 */
#include "engine/assets/record_types.h"

namespace engine {

RecordTypes& RecordTypes::instance() {
    static RecordTypes types;
    return types;
}

void RecordTypes::insert(RecordType type) {
    auto it = _types.find(type.name);
    if (it != _types.end() && it->second->type != type.type) {
        log::error("Asset record type registered twice with different classes: " + type.name);
        return;
    }
    // Copied first, because the assignment below evaluates its right side first, and that moves
    // type away together with its name.
    std::string name = type.name;
    _types[name] = std::make_unique<RecordType>(std::move(type));
}

const RecordType* RecordTypes::find(std::string_view name) const {
    auto it = _types.find(name);
    return it == _types.end() ? nullptr : it->second.get();
}

const RecordType* RecordTypes::find(std::type_index type) const {
    // Searches the whole map, so a class registered under two names is found by the first in name
    // order.
    for (const auto& [name, t] : _types)
        if (t->type == type) return t.get();
    return nullptr;
}

std::vector<const RecordType*> RecordTypes::all() const {
    std::vector<const RecordType*> out;
    for (const auto& [name, t] : _types) out.push_back(t.get());
    return out;
}

}  // namespace engine
