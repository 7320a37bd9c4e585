#pragma once
// The base of every saved row: a copy of the row's id. Rows are plain objects with public
// fields; each row type lists every field it stores with SAVE_ROW_FIELDS so the table can
// write and read it. A field missing from a stored row keeps its default.

#include <nlohmann/json.hpp>

#define SAVE_ROW_FIELDS(Row, ...) NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Row, __VA_ARGS__)

namespace game {

template <class Id>
class BaseSaveRow {
public:
    Id id{};
    virtual ~BaseSaveRow() = default;
};

}  // namespace game
