#pragma once
// The embedded store: one SQLite file in WAL mode, every statement prepared once at open.
// Writes are serialised under one lock; each is its own committed transaction.

#include <memory>
#include <string>

#include "services/backend_store/backend_store.h"

namespace backend {

std::unique_ptr<BackendStore> openSqliteStore(const std::string& path, std::string& error);

}  // namespace backend
