#pragma once
// The store for deployments with many players: PostgreSQL through libpq, a fixed pool of
// connections, every statement prepared on each connection when it opens.

#include <memory>
#include <string>

#include "services/backend_store/backend_store.h"

namespace backend {

// `conninfo`: a libpq connection text or URI.
std::unique_ptr<BackendStore> openPostgresStore(const std::string& conninfo, int connections, std::string& error);

}  // namespace backend
