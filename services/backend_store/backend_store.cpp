/*
 * Picks the store from the form of the `db` text and passes on its result.
 */
#include "services/backend_store/backend_store.h"

#include "services/backend_store/postgres_store.h"
#include "services/backend_store/sqlite_store.h"

namespace backend {

std::unique_ptr<BackendStore> openBackendStore(const std::string& db, int connections, std::string& error) {
    // The two keys match anywhere, since connection texts allow any order: "user=app host=db1" is
    // PostgreSQL.
    const bool postgres = db.starts_with("postgresql://") || db.starts_with("postgres://") ||
                          db.find("dbname=") != std::string::npos || db.find("host=") != std::string::npos;
    if (postgres) return openPostgresStore(db, connections, error);
    return openSqliteStore(db, error);
}

}  // namespace backend
