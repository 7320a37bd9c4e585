#pragma once
// Currency amounts set and read straight in the save table, on the level fixture.

#include "tests/game/managers/level_fixture.h"

namespace game::test {

inline void setAmount(ResourceSaveId id, double amount) {
    ResourceSaveTable::Ins()->GetOrDefault(id, std::make_unique<ResourceSaveRow>(id, 0)).amount = amount;
}
inline double amountOf(ResourceSaveId id) {
    return ResourceSaveTable::Ins()->Get(id)->amount;
}

}  // namespace game::test
