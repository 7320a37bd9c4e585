#pragma once
// Writes one table of a store as CSV (RFC 4180: a header line, fields with commas, quotes or
// line breaks quoted, quotes doubled, null as an empty field).

#include <ostream>

#include "services/backend_store/backend_store.h"

namespace backend {

StoreError exportCsv(BackendStore& store, ExportTable table, std::ostream& out);

}  // namespace backend
