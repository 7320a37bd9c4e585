#pragma once
// The exported columns of each table, shared by both stores so exports read the same.

#include <vector>
#include <string>

#include "services/backend_store/backend_store.h"

namespace backend {

const std::vector<std::string>& exportColumns(ExportTable table);

}  // namespace backend
