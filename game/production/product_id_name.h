#pragma once
// The member names of ProductId, for log lines and authored data.

#include "game/ids/product_id.h"

#include <string_view>

namespace game {

constexpr std::string_view productIdName(ProductId id) {
    return engine::enumName(id, "Unknown");
}

}  // namespace game
