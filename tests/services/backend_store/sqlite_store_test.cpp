/*
 * Runs the shared store contract against SQLite, with a new database file in an emptied folder for
 * each store made. Two further tests cover what is particular to a file: that data outlives the
 * store object, and that a file of another format is refused with a reason.
 */
#include "tests/services/backend_store/store_contract.h"

#include <sys/stat.h>

#include "services/backend_store/sqlite_store.h"
#include "tests/support/test_folder.h"

namespace {

std::unique_ptr<backend::BackendStore> freshSqliteStore() {
    // Numbers the folders, so stores made in one process never share a file.
    static int count = 0;
    std::filesystem::path dir = freshTestFolder("sqlite-store-" + std::to_string(++count));
    std::string error;
    auto store = backend::openSqliteStore((dir / "backend.sqlite3").string(), error);
    EXPECT_NE(store, nullptr) << error;
    return store;
}

INSTANTIATE_TEST_SUITE_P(Sqlite, StoreContract, testing::Values(StoreMaker(freshSqliteStore)));

TEST(SqliteStore, KeepsItsDataInWriteAheadLogModeAcrossOpenings) {
    std::filesystem::path dir = freshTestFolder("sqlite-store-reopen");
    const std::string path = (dir / "backend.sqlite3").string();
    std::string error;
    {
        auto store = backend::openSqliteStore(path, error);
        ASSERT_NE(store, nullptr) << error;
        ASSERT_TRUE(store->newSession({"game", "phone", "build", "{}", 1}, error)) << error;
        // Checked while the store is open, since SQLite normally removes this file when the last
        // connection closes.
        EXPECT_TRUE(std::filesystem::exists(path + "-wal"));
    }
    auto store = backend::openSqliteStore(path, error);
    ASSERT_NE(store, nullptr) << error;
    auto ids = store->newSession({"game", "phone", "build", "{}", 2}, error);
    ASSERT_TRUE(ids) << error;
    // The count goes on from the session written before the reopening; a lost file would give 1.
    EXPECT_EQ(ids->seno, 2);
}

TEST(SqliteStore, AFileThatIsNotADatabaseFailsToOpenWithAReason) {
    std::filesystem::path dir = freshTestFolder("sqlite-store-garbage");
    const std::string path = (dir / "backend.sqlite3").string();
    FILE* file = std::fopen(path.c_str(), "w");
    // SQLite recognises a database by its header, which this text lacks.
    std::fputs("this is not a database, it is a shopping list", file);
    std::fclose(file);
    std::string error;
    EXPECT_EQ(backend::openSqliteStore(path, error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace
