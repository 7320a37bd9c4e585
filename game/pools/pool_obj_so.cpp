/*
 * Registers the pool record and component types and builds the dictionary that decides which names
 * are pooled. The dictionary is filled once, on the first lookup, and later lookups read the
 * stored copy. Its values are plain pointers to the finder's records, so those records must
 * outlive it.
 */
#include "game/pools/pool_obj_so.h"

#include "engine/assets/field_list.h"
#include "engine/assets/record_types.h"
#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/component_registry/component_registry.h"
#include "game/pools/pool_obj.h"
#include "game/pools/pool_obj_so_finder.h"

namespace game {

void registerPoolTypes() {
    engine::registerRecord<PoolObjSO>("PoolObjSO");
    engine::registerComponent<PoolObj>("PoolObj");
}

const std::map<std::string, const PoolObjSO*, std::less<>>& PoolObjSO_Finder::dict() {
    if (_poolObjSOsDict) return *_poolObjSOsDict;
    auto& dict = _poolObjSOsDict.emplace();
    for (const auto& record : RecordFinder<PoolObjSO>::all()) {
        if (!record) continue;
        const engine::GameObject* prf = record->templateObject();
        if (!prf) {
            engine::log::error(engine::formatText("{0} without a template ({1}) is left out",
                                                  PoolObjSO::TypeName, record->template_.path()));
            continue;
        }
        // emplace leaves an existing key untouched, so with two records for one name the earlier
        // one in the finder's order stays and the later one is only logged.
        if (!dict.emplace(prf->name(), record.get()).second)
            engine::log::error(
                engine::formatText("Two {0} records pool templates named {1}; the first one is used",
                                   PoolObjSO::TypeName, prf->name()));
    }
    return dict;
}

const PoolObjSO* PoolObjSO_Finder::GetPoolObjSO(std::string_view name) {
    const auto& d = dict();
    // The map's transparent comparison lets a string_view be looked up without building a
    // std::string.
    auto it = d.find(name);
    return it == d.end() ? nullptr : it->second;
}

void PoolObjSO::bindFields(engine::FieldBinder<PoolObjSO>& fields) {
    fields.field("template", &PoolObjSO::template_)
        .field("poolDefaultCapacity", &PoolObjSO::poolDefaultCapacity)
        .field("poolMaxSize", &PoolObjSO::poolMaxSize)
        .field("collectionCheck", &PoolObjSO::collectionCheck);
}

}  // namespace game
