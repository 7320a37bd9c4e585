/*
 * Keeps the backend's data in SQLite through one main connection, which _mutex lets one call use
 * at a time. open sets the journal mode, creates the tables, prepares one Statement per Slot and
 * starts a checkpoint thread. A later call locks, fetches its Statement, binds, steps and leaves
 * the reset to a Used guard. New sessions and pruning wrap their steps in begin and commit; other
 * writes commit on their own. The thread moves the write-ahead log into the database over a second
 * connection and borrows the main one only when the log is large.
 */
#include "services/backend_store/sqlite_store.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include <sqlite3.h>

#include "services/backend_store/backend_ids.h"
#include "services/backend_store/store_columns.h"

namespace backend {
namespace {

// Runs at every open; IF NOT EXISTS leaves existing tables and rows alone. INTEGER PRIMARY KEY
// makes id the rowid, normally one above the largest in the table, so a higher id is a newer row.
// The ToNewest deletes rely on that.
const char* const kSqliteSchema = R"sql(
CREATE TABLE IF NOT EXISTS devices (
  game_id TEXT NOT NULL, device_key TEXT NOT NULL, gaid TEXT NOT NULL, deid TEXT NOT NULL,
  sessions INTEGER NOT NULL, PRIMARY KEY (game_id, device_key));
CREATE TABLE IF NOT EXISTS sessions (
  seid TEXT PRIMARY KEY, gaid TEXT NOT NULL, buid TEXT NOT NULL, deid TEXT NOT NULL, geid TEXT NOT NULL,
  seno INTEGER NOT NULL, game_id TEXT NOT NULL, received_at INTEGER NOT NULL, request TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS sessions_received_at ON sessions (received_at);
CREATE TABLE IF NOT EXISTS events (
  id INTEGER PRIMARY KEY, received_at INTEGER NOT NULL, gaid TEXT NOT NULL, seid TEXT NOT NULL,
  name TEXT NOT NULL, data TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS events_received_at ON events (received_at);
CREATE TABLE IF NOT EXISTS attributions (
  id INTEGER PRIMARY KEY, received_at INTEGER NOT NULL, gaid TEXT NOT NULL, buid TEXT NOT NULL,
  deid TEXT NOT NULL, seid TEXT NOT NULL, data TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS attributions_received_at ON attributions (received_at);
CREATE TABLE IF NOT EXISTS remote_config (key TEXT PRIMARY KEY, value TEXT NOT NULL);
)sql";

// One prepared statement, reset after every use.
class Statement {
public:
    Statement() = default;
    // Two copies would finalize the same sqlite3_stmt.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    // Finalizing null does nothing, so a Statement whose prepare failed can go the same way.
    ~Statement() { sqlite3_finalize(_stmt); }

    // PERSISTENT tells SQLite that the statement will be kept and reused for a long time.
    bool prepare(sqlite3* db, const std::string& sql) {
        return sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &_stmt, nullptr) == SQLITE_OK;
    }
    // Parameters count from 1, as in ?1. SQLITE_TRANSIENT makes SQLite copy the text, so the
    // caller's string need not live until the step.
    Statement& bind(int index, const std::string& text) {
        sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int index, std::int64_t value) {
        sqlite3_bind_int64(_stmt, index, value);
        return *this;
    }
    int step() { return sqlite3_step(_stmt); }
    // Ends the run, which lets go of its locks, and sets the parameters to null, so no value
    // carries over into the next use.
    void reset() {
        sqlite3_reset(_stmt);
        sqlite3_clear_bindings(_stmt);
    }
    // Columns count from 0, unlike parameters, and can be read only while the last step returned
    // SQLITE_ROW.
    std::int64_t integer(int column) const { return sqlite3_column_int64(_stmt, column); }
    std::optional<std::string> text(int column) const {
        // The type is asked first, because sqlite3_column_text may convert the value and the type
        // is undefined after that.
        if (sqlite3_column_type(_stmt, column) == SQLITE_NULL) return std::nullopt;
        // Fetched before the length, which then counts the converted form: the integer 42 becomes
        // "42", 2 bytes.
        const unsigned char* value = sqlite3_column_text(_stmt, column);
        return std::string(reinterpret_cast<const char*>(value), sqlite3_column_bytes(_stmt, column));
    }
    int columns() const { return sqlite3_column_count(_stmt); }

private:
    sqlite3_stmt* _stmt = nullptr;
};

// Resets a statement when the scope ends, whatever path it takes.
struct Used {
    // The store's methods take the lock before they create the guard, so the reset runs while
    // _mutex is still held, and after an error message in a return statement has been copied.
    Statement& statement;
    ~Used() { statement.reset(); }
};

class SqliteStore final : public BackendStore {
public:
    // The checkpoint thread uses both connections and _mutex, so it is joined before anything is
    // closed. This also runs after a failed open: without a thread joinable is false, and closing
    // a null connection does nothing.
    ~SqliteStore() override {
        {
            std::lock_guard lock(_checkpointMutex);
            // Set under the mutex, so the thread cannot miss it between testing the flag and going
            // to sleep.
            _stopping = true;
        }
        _checkpointWake.notify_all();
        if (_checkpointer.joinable()) _checkpointer.join();
        sqlite3_close_v2(_checkpointDb);
        // Statements go before the connection closes.
        _statements.clear();
        sqlite3_close_v2(_db);
    }

    bool open(const std::string& path, std::string& error) {
        // NOMUTEX switches off SQLite's own locking of the connection, so _mutex alone keeps
        // threads apart on it.
        if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            // SQLite normally returns a handle even when opening fails, and the reason is read
            // from it; a null handle means that memory ran out.
            error = "cannot open " + path + ": " + (_db ? sqlite3_errmsg(_db) : "out of memory");
            return false;
        }
        // Waits up to 5 seconds for a lock held by another connection before a step fails as busy.
        sqlite3_busy_timeout(_db, 5000);
        // WAL: readers (stats, export) never block the server's writers. NORMAL: a commit
        // survives a crash of the process; only a power cut may lose the last moments.
        char* message = nullptr;
        // wal_autocheckpoint=0 leaves checkpoints to the thread of startCheckpointer. The size
        // limit of 67108864 bytes is 64 MiB, the same as kLargeLog there.
        if (sqlite3_exec(_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0; PRAGMA journal_size_limit=67108864;", nullptr, nullptr, &message) !=
                SQLITE_OK ||
            sqlite3_exec(_db, kSqliteSchema, nullptr, nullptr, &message) != SQLITE_OK) {
            error = "cannot set up " + path + ": " + (message ? message : sqlite3_errmsg(_db));
            // SQLite allocated the message, so it has to be freed by SQLite; null is allowed.
            sqlite3_free(message);
            return false;
        }
        const auto texts = statementTexts();
        // The vector is as long as the list of texts but indexed by Slot, so each Slot value needs
        // exactly one text. The tables exist already, which preparing requires.
        _statements.resize(texts.size());
        for (const auto& [slot, sql] : texts) {
            auto statement = std::make_unique<Statement>();
            if (!statement->prepare(_db, sql)) {
                error = std::string("cannot prepare a statement: ") + sqlite3_errmsg(_db);
                return false;
            }
            _statements[static_cast<size_t>(slot)] = std::move(statement);
        }
        // Comes last, so the thread never sees a store that is only half set up.
        startCheckpointer(path);
        return true;
    }

    // The lock is held from begin to commit, since a transaction belongs to the connection and
    // another thread's statement would otherwise become part of it.
    std::optional<SessionIds> newSession(const NewSession& request, std::string& error) override {
        std::lock_guard lock(_mutex);
        if (!begin(error)) return std::nullopt;
        SessionIds ids;
        ids.geid = derivedId(request.gameId);
        ids.buid = derivedId(request.buildKey);
        ids.seid = randomId();
        // Stored only if the device is new. For a known one the upsert returns the earlier pair
        // and the next count, so ids are filled from its row.
        std::string gaid = randomId(), deid = randomId();
        if (ids.seid.empty() || gaid.empty() || deid.empty()) {
            error = "no random identifiers";
            // Rolls back directly, because fail would replace this text with SQLite's message.
            rollback();
            return std::nullopt;
        }
        {
            Statement& device = get(Slot::UpsertDevice);
            // The inner scope resets the statement before commit, as SQLite refuses to commit
            // while a writing statement is still running.
            Used used{device};
            device.bind(1, request.gameId).bind(2, request.deviceKey).bind(3, gaid).bind(4, deid);
            if (device.step() != SQLITE_ROW) return fail(error);
            ids.gaid = *device.text(0);
            ids.deid = *device.text(1);
            ids.seno = device.integer(2);
            // The second step runs the upsert to its end. The row is read before it, because a
            // step makes the old column values invalid.
            if (device.step() != SQLITE_DONE) return fail(error);
        }
        {
            Statement& session = get(Slot::InsertSession);
            Used used{session};
            session.bind(1, ids.seid).bind(2, ids.gaid).bind(3, ids.buid).bind(4, ids.deid).bind(5, ids.geid);
            session.bind(6, ids.seno).bind(7, request.gameId).bind(8, request.receivedAt).bind(9, request.requestJson);
            if (session.step() != SQLITE_DONE) return fail(error);
        }
        // commit rolls back by itself when it fails, so the connection is ready for the next call
        // either way.
        if (!commit(error)) return std::nullopt;
        return ids;
    }

    EventWrite addEvent(const std::string& gaid, const std::string& seid, const std::string& name,
                        const std::string& dataJson, std::int64_t receivedAt, std::string& error) override {
        std::lock_guard lock(_mutex);
        Statement& insert = get(Slot::InsertEvent);
        Used used{insert};
        insert.bind(1, receivedAt).bind(2, gaid).bind(3, seid).bind(4, name).bind(5, dataJson);
        // With no transaction open, the insert commits as part of this step.
        return finishWrite(insert, error);
    }

    EventWrite addAttribution(const SessionIds& ids, const std::string& dataJson, std::int64_t receivedAt,
                              std::string& error) override {
        std::lock_guard lock(_mutex);
        Statement& insert = get(Slot::InsertAttribution);
        Used used{insert};
        insert.bind(1, receivedAt).bind(2, ids.gaid).bind(3, ids.buid).bind(4, ids.deid).bind(5, ids.seid);
        insert.bind(6, dataJson);
        return finishWrite(insert, error);
    }

    std::optional<std::map<std::string, std::string>> remoteConfig(std::string& error) override {
        std::lock_guard lock(_mutex);
        Statement& select = get(Slot::SelectConfig);
        Used used{select};
        std::map<std::string, std::string> values;
        int rc;
        while ((rc = select.step()) == SQLITE_ROW) values[*select.text(0)] = *select.text(1);
        // Anything but DONE means that the loop stopped on an error, so the partly filled map is
        // dropped.
        if (rc != SQLITE_DONE) {
            error = sqlite3_errmsg(_db);
            return std::nullopt;
        }
        return values;
    }

    StoreError setRemoteConfig(const std::string& key, const std::string& valueJson) override {
        std::lock_guard lock(_mutex);
        Statement& upsert = get(Slot::UpsertConfig);
        Used used{upsert};
        upsert.bind(1, key).bind(2, valueJson);
        if (upsert.step() != SQLITE_DONE) return std::string(sqlite3_errmsg(_db));
        return std::nullopt;
    }

    // One lock spans all the queries, so no other call on this store can write between them and
    // the numbers fit together.
    std::optional<BackendStats> stats(std::string& error) override {
        std::lock_guard lock(_mutex);
        BackendStats stats;
        if (!single(Slot::CountSessions, stats.sessions, error) || !single(Slot::CountDevices, stats.devices, error) ||
            !single(Slot::CountAttributions, stats.attributions, error) ||
            !counts(Slot::EventsPerName, stats.eventsPerName, error) ||
            !counts(Slot::EventsPerDay, stats.eventsPerDay, error))
            return std::nullopt;
        return stats;
    }

    // The callbacks run with _mutex held, and it is not recursive, so they must not call the
    // store.
    StoreError exportTable(ExportTable table, const std::function<void(const std::vector<std::string>&)>& header,
                           const std::function<void(const ExportRow&)>& row) override {
        std::lock_guard lock(_mutex);
        // ExportTable and the Export slots share one order: Attributions is 2 and ExportSessions
        // is 14, which gives 16, ExportAttributions.
        Statement& select = get(static_cast<Slot>(static_cast<int>(Slot::ExportSessions) + static_cast<int>(table)));
        Used used{select};
        // Comes before the first step, so the header may already be written when the query fails.
        header(exportColumns(table));
        // Reused for each row; a callback has to copy what it keeps.
        ExportRow values(select.columns());
        int rc;
        while ((rc = select.step()) == SQLITE_ROW) {
            for (int i = 0; i < select.columns(); ++i) values[i] = select.text(i);
            row(values);
        }
        if (rc != SQLITE_DONE) return std::string(sqlite3_errmsg(_db));
        return std::nullopt;
    }

    // The cutoff itself stays, and so do the devices, whose ids and session counts live on after
    // their sessions are gone.
    std::optional<std::int64_t> pruneBefore(std::int64_t before, std::string& error) override {
        std::lock_guard lock(_mutex);
        return prune({Slot::PruneEventsBefore, Slot::PruneAttributionsBefore, Slot::PruneSessionsBefore}, before,
                     error);
    }

    std::optional<std::int64_t> pruneToNewest(std::int64_t maxEvents, std::string& error) override {
        std::lock_guard lock(_mutex);
        return prune({Slot::PruneEventsToNewest, Slot::PruneAttributionsToNewest}, maxEvents, error);
    }

private:
    // The writer never checkpoints (that would stall the request that happens to trigger it):
    // a thread of its own copies the log into the database ten times a second on a second
    // connection, without the write lock. Only when the log has grown large anyway does it
    // take the lock and truncate it.
    void startCheckpointer(const std::string& path) {
        // Both names stand for a database private to its connection: a second connection would
        // open a different one, and there is no log file to watch.
        if (path == ":memory:" || path.empty()) return;
        if (sqlite3_open_v2(path.c_str(), &_checkpointDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK)
            return;
        sqlite3_busy_timeout(_checkpointDb, 5000);
        // Captures `this`, so the store must not go before the thread is joined. SQLite keeps the
        // log beside the database, under its path plus "-wal".
        _checkpointer = std::thread([this, wal = path + "-wal"] {
            // 64 shifted left by 20 bits is 67108864 bytes, 64 MiB.
            constexpr std::uintmax_t kLargeLog = 64u << 20;
            std::unique_lock lock(_checkpointMutex);
            // The wait releases _checkpointMutex. It gives false after 100 ms without a stop,
            // which runs one round, and true once _stopping is set, which ends the loop.
            while (!_checkpointWake.wait_for(lock, std::chrono::milliseconds(100), [this] { return _stopping; })) {
                // PASSIVE copies what it can without waiting for readers or writers. The result is
                // ignored, as the next round takes up what was left.
                sqlite3_wal_checkpoint_v2(_checkpointDb, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
                std::error_code error;
                // On failure, such as a log that does not exist, file_size returns the largest
                // possible number, so `error` has to be tested as well.
                if (std::filesystem::file_size(wal, error) > kLargeLog && !error) {
                    // Needed because _db must not be used by two threads at once. This is the one
                    // place that holds both mutexes, so they cannot be taken in opposite orders.
                    std::lock_guard writers(_mutex);
                    sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
                }
            }
        });
    }

    // A value is an index into _statements. The Export slots must keep the order of ExportTable,
    // because exportTable computes its slot from it.
    enum class Slot {
        Begin, Commit, Rollback, UpsertDevice, InsertSession, InsertEvent, InsertAttribution, SelectConfig,
        UpsertConfig, CountSessions, CountDevices, CountAttributions, EventsPerName, EventsPerDay,
        ExportSessions, ExportEvents, ExportAttributions, ExportRemoteConfig,
        PruneEventsBefore, PruneAttributionsBefore, PruneSessionsBefore, PruneEventsToNewest,
        PruneAttributionsToNewest,
    };

    // The ?n numbers must match the bind calls. To keep 2 of the ids 1 to 5, OFFSET 2 from the top
    // lands on 3, so 1 to 3 go; with too few rows the subquery is null and nothing goes.
    // EventsPerDay turns seconds into a UTC day: 86400 gives "1970-01-02".
    static std::vector<std::pair<Slot, std::string>> statementTexts() {
        auto exportSql = [](ExportTable table, const char* order) {
            std::string sql = "SELECT ";
            const auto& columns = exportColumns(table);
            for (size_t i = 0; i < columns.size(); ++i) sql += (i ? ", " : "") + columns[i];
            return sql + " FROM " + exportTableName(table) + " ORDER BY " + order;
        };
        // A write for a session stores nothing unless that session exists with that player.
        const char* known = "EXISTS (SELECT 1 FROM sessions WHERE seid = ?3 AND gaid = ?2)";
        // `known` fits events only, where ?3 is the seid. For attributions ?3 is the buid and the
        // seid is ?5, so that text carries its own check.
        return {
            {Slot::Begin, "BEGIN IMMEDIATE"},
            {Slot::Commit, "COMMIT"},
            {Slot::Rollback, "ROLLBACK"},
            {Slot::UpsertDevice,
             "INSERT INTO devices (game_id, device_key, gaid, deid, sessions) VALUES (?1, ?2, ?3, ?4, 1) "
             "ON CONFLICT (game_id, device_key) DO UPDATE SET sessions = sessions + 1 RETURNING gaid, deid, sessions"},
            {Slot::InsertSession,
             "INSERT INTO sessions (seid, gaid, buid, deid, geid, seno, game_id, received_at, request) "
             "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"},
            {Slot::InsertEvent, std::string("INSERT INTO events (received_at, gaid, seid, name, data) "
                                            "SELECT ?1, ?2, ?3, ?4, ?5 WHERE ") + known},
            {Slot::InsertAttribution,
             "INSERT INTO attributions (received_at, gaid, buid, deid, seid, data) "
             "SELECT ?1, ?2, ?3, ?4, ?5, ?6 WHERE EXISTS (SELECT 1 FROM sessions WHERE seid = ?5 AND gaid = ?2)"},
            {Slot::SelectConfig, "SELECT key, value FROM remote_config ORDER BY key"},
            {Slot::UpsertConfig,
             "INSERT INTO remote_config (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = ?2"},
            {Slot::CountSessions, "SELECT count(*) FROM sessions"},
            {Slot::CountDevices, "SELECT count(*) FROM devices"},
            {Slot::CountAttributions, "SELECT count(*) FROM attributions"},
            {Slot::EventsPerName, "SELECT name, count(*) FROM events GROUP BY name ORDER BY name"},
            {Slot::EventsPerDay,
             "SELECT date(received_at, 'unixepoch'), count(*) FROM events GROUP BY 1 ORDER BY 1"},
            {Slot::ExportSessions, exportSql(ExportTable::Sessions, "received_at, rowid")},
            {Slot::ExportEvents, exportSql(ExportTable::Events, "id")},
            {Slot::ExportAttributions, exportSql(ExportTable::Attributions, "id")},
            {Slot::ExportRemoteConfig, exportSql(ExportTable::RemoteConfig, "key")},
            {Slot::PruneEventsBefore, "DELETE FROM events WHERE received_at < ?1"},
            {Slot::PruneAttributionsBefore, "DELETE FROM attributions WHERE received_at < ?1"},
            {Slot::PruneSessionsBefore, "DELETE FROM sessions WHERE received_at < ?1"},
            {Slot::PruneEventsToNewest,
             "DELETE FROM events WHERE id <= (SELECT id FROM events ORDER BY id DESC LIMIT 1 OFFSET ?1)"},
            {Slot::PruneAttributionsToNewest,
             "DELETE FROM attributions WHERE id <= (SELECT id FROM attributions ORDER BY id DESC LIMIT 1 OFFSET ?1)"},
        };
    }

    // The caller must hold _mutex, since all threads share the same statements.
    Statement& get(Slot slot) { return *_statements[static_cast<size_t>(slot)]; }

    // For statements without parameters or result rows, which finish in a single step.
    bool run(Slot slot) {
        Statement& statement = get(slot);
        Used used{statement};
        return statement.step() == SQLITE_DONE;
    }
    // BEGIN IMMEDIATE takes the database's write lock at once, so a busy database shows up here
    // and not halfway through the transaction.
    bool begin(std::string& error) {
        if (run(Slot::Begin)) return true;
        error = sqlite3_errmsg(_db);
        return false;
    }
    bool commit(std::string& error) {
        if (run(Slot::Commit)) return true;
        error = sqlite3_errmsg(_db);
        // A commit that failed as busy leaves the transaction open, and the next BEGIN would fail
        // inside it.
        rollback();
        return false;
    }
    void rollback() { run(Slot::Rollback); }
    // Reads the message before ROLLBACK replaces it.
    std::optional<SessionIds> fail(std::string& error) {
        error = sqlite3_errmsg(_db);
        rollback();
        return std::nullopt;
    }

    EventWrite finishWrite(Statement& insert, std::string& error) {
        if (insert.step() != SQLITE_DONE) {
            error = sqlite3_errmsg(_db);
            return EventWrite::Failed;
        }
        // sqlite3_changes reports the latest finished write on _db, which is this insert because
        // the caller holds _mutex: 1 when stored, 0 when the session check found nothing.
        return sqlite3_changes(_db) == 1 ? EventWrite::Stored : EventWrite::UnknownSession;
    }

    // A count(*) query yields one row even for an empty table, so no row means an error.
    bool single(Slot slot, std::int64_t& value, std::string& error) {
        Statement& select = get(slot);
        Used used{select};
        if (select.step() != SQLITE_ROW) {
            error = sqlite3_errmsg(_db);
            return false;
        }
        value = select.integer(0);
        return true;
    }

    // Rows read before an error stay in `out`; stats then discards them with the rest.
    bool counts(Slot slot, std::vector<NamedCount>& out, std::string& error) {
        Statement& select = get(slot);
        Used used{select};
        int rc;
        while ((rc = select.step()) == SQLITE_ROW) out.push_back({select.text(0).value_or(""), select.integer(1)});
        if (rc == SQLITE_DONE) return true;
        error = sqlite3_errmsg(_db);
        return false;
    }

    // The caller already holds _mutex, and locking it again here would block forever. A failed
    // delete undoes the earlier ones, so the sum is reported only after the commit: 40 events, 2
    // attributions and 5 sessions give 47.
    std::optional<std::int64_t> prune(std::initializer_list<Slot> slots, std::int64_t value, std::string& error) {
        if (!begin(error)) return std::nullopt;
        std::int64_t removed = 0;
        for (Slot slot : slots) {
            Statement& statement = get(slot);
            // Resets at the end of each round, so no delete is still running when commit comes.
            Used used{statement};
            statement.bind(1, value);
            if (statement.step() != SQLITE_DONE) {
                error = sqlite3_errmsg(_db);
                rollback();
                return std::nullopt;
            }
            removed += sqlite3_changes(_db);
        }
        if (!commit(error)) return std::nullopt;
        return removed;
    }

    // Once open is done, used only with _mutex held, until the destructor has joined the thread.
    sqlite3* _db = nullptr;
    std::mutex _mutex;
    // Belongs to the checkpoint thread while that runs; stays null for an in-memory database.
    sqlite3* _checkpointDb = nullptr;
    std::thread _checkpointer;
    // Guards _stopping and goes with _checkpointWake; the store's data is under _mutex.
    std::mutex _checkpointMutex;
    std::condition_variable _checkpointWake;
    bool _stopping = false;
    std::vector<std::unique_ptr<Statement>> _statements;  // by Slot
};

}  // namespace

std::unique_ptr<BackendStore> openSqliteStore(const std::string& path, std::string& error) {
    auto store = std::make_unique<SqliteStore>();
    // On failure the reason is in `error` and the store's destructor releases whatever open had
    // acquired.
    if (!store->open(path, error)) return nullptr;
    return store;
}

}  // namespace backend
