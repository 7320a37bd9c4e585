/*
 * Runs the shared store contract against PostgreSQL, giving each test an empty database in a
 * cluster that is already running. The cluster's connection text comes from a file, an
 * administrative connection creates the database, and the store is then opened on it. One further
 * test checks the error for a server that cannot be reached.
 */
#include "tests/services/backend_store/store_contract.h"

#include <cstdlib>
#include <fstream>

#include <libpq-fe.h>

#include "services/backend_store/postgres_store.h"

namespace {

// The connection text the cluster fixture wrote (FACTORY_TEST_PG_DIR/conninfo).
std::string clusterConninfo() {
    const char* dir = std::getenv("FACTORY_TEST_PG_DIR");
    // An empty text, from an unset variable or an unreadable file, makes the caller fail the test.
    if (!dir) return {};
    std::ifstream file(std::string(dir) + "/conninfo");
    std::string line;
    std::getline(file, line);
    return line;
}

// Each test gets a database of its own in the one cluster.
std::unique_ptr<backend::BackendStore> freshPostgresStore() {
    static int count = 0;
    const std::string conninfo = clusterConninfo();
    EXPECT_FALSE(conninfo.empty()) << "the PostgreSQL cluster fixture did not run";
    if (conninfo.empty()) return nullptr;
    const std::string name = "store_test_" + std::to_string(++count);
    PGconn* admin = PQconnectdb(conninfo.c_str());
    EXPECT_EQ(PQstatus(admin), CONNECTION_OK) << PQerrorMessage(admin);
    // Sent as two commands because CREATE DATABASE cannot run inside a transaction, which
    // PostgreSQL makes of several statements in one string. The drop clears a database left by an
    // earlier run.
    for (std::string sql : {"DROP DATABASE IF EXISTS " + name, "CREATE DATABASE " + name}) {
        PGresult* result = PQexec(admin, sql.c_str());
        EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQerrorMessage(admin);
        PQclear(result);
    }
    PQfinish(admin);
    std::string error;
    auto store = backend::openPostgresStore(conninfo + " dbname=" + name, 4, error);
    EXPECT_NE(store, nullptr) << error;
    return store;
}

INSTANTIATE_TEST_SUITE_P(Postgres, StoreContract, testing::Values(StoreMaker(freshPostgresStore)));

TEST(PostgresStore, AServerThatIsNotThereFailsToOpenWithAReason) {
    std::string error;
    // Nothing is expected to listen on port 1.
    EXPECT_EQ(backend::openPostgresStore("host=127.0.0.1 port=1 user=test dbname=none connect_timeout=2", 1, error),
              nullptr);
    EXPECT_NE(error.find("cannot connect"), std::string::npos) << error;
}

}  // namespace
