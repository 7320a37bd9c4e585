#pragma once
// The player's saved cash, for affordability checks. A missing row reads as 0 and is not
// created here: start-up gives it its start amount.

#include "game/resources/resource_save_table.h"

namespace game {

inline double savedCash() {
    const ResourceSaveRow* row = ResourceSaveTable::Ins()->Get(ResourceSaveId::Cash);
    return row ? row->amount : 0;
}

}  // namespace game
