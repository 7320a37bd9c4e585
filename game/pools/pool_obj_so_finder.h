#pragma once
// Which templates are pooled: every record of "Tandemo/Pool" is read on first use and kept
// under its template's name for the rest of the run. A name without a record is not pooled.

#include "engine/object/game_object.h"
#include "game/pools/pool_obj_so.h"
#include "game/core/record_finder.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class PoolObjSO_Finder {
public:
    static bool IsPoolObjSO(const engine::GameObject& obj) { return GetPoolObjSO(obj.name()) != nullptr; }
    static const PoolObjSO* GetPoolObjSO(const engine::GameObject& obj) { return GetPoolObjSO(obj.name()); }
    // Null when the name has no record.
    static const PoolObjSO* GetPoolObjSO(std::string_view name);

    // Builds the dictionary again at the next use, from the finder's current records (tests
    // hand records over with RecordFinder<PoolObjSO>::setRecords first).
    static void Reset() { _poolObjSOsDict.reset(); }

private:
    static const std::map<std::string, const PoolObjSO*, std::less<>>& dict();

    static inline std::optional<std::map<std::string, const PoolObjSO*, std::less<>>> _poolObjSOsDict;
};

}  // namespace game
