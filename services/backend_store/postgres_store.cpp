/*
 * Keeps the backend's data in PostgreSQL. A store call takes one connection from a fixed pool
 * through a Lease, runs statements that prepareAll prepared on it, copies the results out and
 * gives the connection back when the Lease ends. New sessions and pruning run several statements
 * in one transaction; event, attribution and configuration writes are single statements that
 * commit by themselves. A Slot identifies a statement both when it is prepared and when it is run.
 * Threads share the list of free connections, guarded by one mutex.
 */
#include "services/backend_store/postgres_store.h"

#include <condition_variable>
#include <mutex>

#include <libpq-fe.h>

#include "services/backend_store/backend_ids.h"
#include "services/backend_store/store_columns.h"

namespace backend {
namespace {

// Taken under an advisory lock so that two servers opening one fresh database do not race;
// the notices of tables that already exist stay out of the operator's output.
const char* const kPostgresSchema = R"sql(
SET client_min_messages TO WARNING;
BEGIN;
SELECT pg_advisory_xact_lock(2108);
CREATE TABLE IF NOT EXISTS devices (
  game_id TEXT NOT NULL, device_key TEXT NOT NULL, gaid TEXT NOT NULL, deid TEXT NOT NULL,
  sessions BIGINT NOT NULL, PRIMARY KEY (game_id, device_key));
CREATE TABLE IF NOT EXISTS sessions (
  seid TEXT PRIMARY KEY, gaid TEXT NOT NULL, buid TEXT NOT NULL, deid TEXT NOT NULL, geid TEXT NOT NULL,
  seno BIGINT NOT NULL, game_id TEXT NOT NULL, received_at BIGINT NOT NULL, request TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS sessions_received_at ON sessions (received_at);
CREATE TABLE IF NOT EXISTS events (
  id BIGSERIAL PRIMARY KEY, received_at BIGINT NOT NULL, gaid TEXT NOT NULL, seid TEXT NOT NULL,
  name TEXT NOT NULL, data TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS events_received_at ON events (received_at);
CREATE TABLE IF NOT EXISTS attributions (
  id BIGSERIAL PRIMARY KEY, received_at BIGINT NOT NULL, gaid TEXT NOT NULL, buid TEXT NOT NULL,
  deid TEXT NOT NULL, seid TEXT NOT NULL, data TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS attributions_received_at ON attributions (received_at);
CREATE TABLE IF NOT EXISTS remote_config (key TEXT PRIMARY KEY, value TEXT NOT NULL);
COMMIT;
)sql";

// The Export slots must stay together and in the order of ExportTable, because exportTable adds
// the table's number to ExportSessions: Attributions is 2, and 11 + 2 gives 13,
// ExportAttributions.
enum class Slot {
    UpsertDevice, InsertSession, InsertEvent, InsertAttribution, SelectConfig, UpsertConfig,
    CountSessions, CountDevices, CountAttributions, EventsPerName, EventsPerDay,
    ExportSessions, ExportEvents, ExportAttributions, ExportRemoteConfig,
    PruneEventsBefore, PruneAttributionsBefore, PruneSessionsBefore, PruneEventsToNewest,
    PruneAttributionsToNewest, Count
};

// Column and table names go into the text unquoted, so what exportColumns and exportTableName
// return has to match the schema above.
std::string exportSql(ExportTable table, const char* order) {
    std::string sql = "SELECT ";
    const auto& columns = exportColumns(table);
    for (size_t i = 0; i < columns.size(); ++i) sql += (i ? ", " : "") + columns[i] + "::text";
    return sql + " FROM " + exportTableName(table) + " ORDER BY " + order;
}

// On a known device UpsertDevice only raises the count, so RETURNING gives the ids stored first.
// Events and attributions are selected under WHERE EXISTS, so an unknown pair of session and
// player inserts no row and raises no error. The ToNewest deletes look for the first id beyond the
// limit: with ids 1 to 250 and 100 to keep, OFFSET 100 lands on 150, and 1 to 150 go. With 100
// rows or fewer the subquery is null and nothing is deleted.
std::vector<std::pair<Slot, std::string>> statementTexts() {
    return {
        {Slot::UpsertDevice,
         "INSERT INTO devices (game_id, device_key, gaid, deid, sessions) VALUES ($1, $2, $3, $4, 1) "
         "ON CONFLICT (game_id, device_key) DO UPDATE SET sessions = devices.sessions + 1 "
         "RETURNING gaid, deid, sessions"},
        {Slot::InsertSession,
         "INSERT INTO sessions (seid, gaid, buid, deid, geid, seno, game_id, received_at, request) "
         "VALUES ($1, $2, $3, $4, $5, $6::bigint, $7, $8::bigint, $9)"},
        {Slot::InsertEvent,
         "INSERT INTO events (received_at, gaid, seid, name, data) SELECT $1::bigint, $2::text, $3::text, "
         "$4::text, $5::text WHERE EXISTS (SELECT 1 FROM sessions WHERE seid = $3::text AND gaid = $2::text)"},
        {Slot::InsertAttribution,
         "INSERT INTO attributions (received_at, gaid, buid, deid, seid, data) SELECT $1::bigint, $2::text, "
         "$3::text, $4::text, $5::text, $6::text "
         "WHERE EXISTS (SELECT 1 FROM sessions WHERE seid = $5::text AND gaid = $2::text)"},
        {Slot::SelectConfig, "SELECT key, value FROM remote_config ORDER BY key"},
        {Slot::UpsertConfig,
         "INSERT INTO remote_config (key, value) VALUES ($1, $2) ON CONFLICT (key) DO UPDATE SET value = $2"},
        {Slot::CountSessions, "SELECT count(*) FROM sessions"},
        {Slot::CountDevices, "SELECT count(*) FROM devices"},
        {Slot::CountAttributions, "SELECT count(*) FROM attributions"},
        {Slot::EventsPerName, "SELECT name, count(*) FROM events GROUP BY name ORDER BY name"},
        {Slot::EventsPerDay,
         "SELECT to_char(to_timestamp(received_at) AT TIME ZONE 'UTC', 'YYYY-MM-DD') AS day, count(*) "
         "FROM events GROUP BY day ORDER BY day"},
        {Slot::ExportSessions, exportSql(ExportTable::Sessions, "received_at, seid")},
        {Slot::ExportEvents, exportSql(ExportTable::Events, "id")},
        {Slot::ExportAttributions, exportSql(ExportTable::Attributions, "id")},
        {Slot::ExportRemoteConfig, exportSql(ExportTable::RemoteConfig, "key")},
        {Slot::PruneEventsBefore, "DELETE FROM events WHERE received_at < $1::bigint"},
        {Slot::PruneAttributionsBefore, "DELETE FROM attributions WHERE received_at < $1::bigint"},
        {Slot::PruneSessionsBefore, "DELETE FROM sessions WHERE received_at < $1::bigint"},
        {Slot::PruneEventsToNewest,
         "DELETE FROM events WHERE id <= (SELECT id FROM events ORDER BY id DESC LIMIT 1 OFFSET $1::bigint)"},
        {Slot::PruneAttributionsToNewest,
         "DELETE FROM attributions WHERE id <= "
         "(SELECT id FROM attributions ORDER BY id DESC LIMIT 1 OFFSET $1::bigint)"},
    };
}

// prepareAll and Lease::run both build the name here, so they agree: UpsertDevice is "s0",
// ExportEvents "s12".
std::string statementName(Slot slot) { return "s" + std::to_string(static_cast<int>(slot)); }

// One query's result, cleared when it goes.
struct Result {
    // Owned, so a Result must not be copied, or the same PGresult would be cleared twice.
    // Functions return it as a fresh temporary, which is built in place in the caller.
    PGresult* result = nullptr;
    ~Result() { PQclear(result); }
    // Commands without rows answer COMMAND_OK, a select or RETURNING answers TUPLES_OK. libpq
    // reports a null result as a fatal error, so that counts as failed too.
    bool ok() const {
        ExecStatusType status = PQresultStatus(result);
        return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    }
    int rows() const { return PQntuples(result); }
    std::optional<std::string> text(int row, int column) const {
        // PQgetvalue gives an empty string for null, so only this test keeps null apart from empty
        // text.
        if (PQgetisnull(result, row, column)) return std::nullopt;
        return std::string(PQgetvalue(result, row, column), PQgetlength(result, row, column));
    }
    // Meant for columns that cannot be null, such as a count: std::stoll throws on empty text.
    std::int64_t integer(int row, int column) const { return std::stoll(PQgetvalue(result, row, column)); }
    std::int64_t changed() const {
        const char* text = PQcmdTuples(result);
        // After a delete of three rows the text is "3"; a command that counts no rows gives empty
        // text, which becomes 0.
        return text && *text ? std::stoll(text) : 0;
    }
};

// Prepared statements belong to one server session, so this runs for each connection when it opens
// and again after a reset. The tables must exist by then, because the server looks them up while
// preparing.
bool prepareAll(PGconn* conn, std::string& error) {
    for (const auto& [slot, sql] : statementTexts()) {
        // No parameter types are passed; the server infers them, helped by casts such as
        // $1::bigint in the texts.
        Result prepared{PQprepare(conn, statementName(slot).c_str(), sql.c_str(), 0, nullptr)};
        if (!prepared.ok()) {
            error = std::string("cannot prepare a statement: ") + PQerrorMessage(conn);
            return false;
        }
    }
    return true;
}

// Lease needs the name for its reference; its constructor and destructor are defined after the
// class, where take and give are known.
class PostgresStore;

// A connection taken from the pool for one call; it goes back when the lease ends.
class Lease {
public:
    // Blocks until a connection is free. A call must hold one lease at a time: with a pool of one,
    // a second lease in the same thread would wait forever for the first.
    Lease(PostgresStore& store);
    ~Lease();
    PGconn* conn() const { return _conn; }

    // All values travel as text and the server converts them. The pointers stay valid because the
    // initializer list keeps its strings alive until the call is over.
    Result run(Slot slot, std::initializer_list<std::string> params) const {
        std::vector<const char*> values;
        for (const std::string& param : params) values.push_back(param.c_str());
        return Result{PQexecPrepared(_conn, statementName(slot).c_str(), static_cast<int>(values.size()),
                                     values.data(), nullptr, nullptr, 0)};
    }
    bool plain(const char* sql) const {
        Result result{PQexec(_conn, sql)};
        return result.ok();
    }
    // libpq keeps the message of the latest command only, so it has to be read before a ROLLBACK
    // and before the lease ends.
    std::string error() const { return PQerrorMessage(_conn); }

private:
    PostgresStore& _store;
    PGconn* _conn;
};

class PostgresStore final : public BackendStore {
public:
    // Also runs after a failed open. It walks _all, not _free, because a connection that failed to
    // open is only in _all. No lease may be alive by now.
    ~PostgresStore() override {
        for (PGconn* conn : _all) PQfinish(conn);
    }

    bool open(const std::string& conninfo, int connections, std::string& error) {
        // A count of 0 or less still opens one connection; with none, take would wait forever.
        for (int i = 0; i < std::max(1, connections); ++i) {
            PGconn* conn = PQconnectdb(conninfo.c_str());
            // Recorded before the status check, because libpq wants PQfinish for a failed
            // connection as well.
            _all.push_back(conn);
            if (PQstatus(conn) != CONNECTION_OK) {
                error = std::string("cannot connect to PostgreSQL: ") + PQerrorMessage(conn);
                return false;
            }
            // The tables have to exist before the first prepareAll, and creating them once serves
            // the whole pool. PQexec stops at the first failing command and returns the last
            // result, so one check covers the whole text.
            if (i == 0) {
                Result schema{PQexec(conn, kPostgresSchema)};
                if (!schema.ok()) {
                    error = std::string("cannot set up the database: ") + PQerrorMessage(conn);
                    return false;
                }
            }
            if (!prepareAll(conn, error)) return false;
            _free.push_back(conn);
        }
        return true;
    }

    // The device row and the session row share one transaction, so a failed session insert also
    // takes back the raised count. The upsert locks the device's row until the commit, so two
    // sessions started at once by one device get different numbers.
    std::optional<SessionIds> newSession(const NewSession& request, std::string& error) override {
        SessionIds ids;
        ids.geid = derivedId(request.gameId);
        ids.buid = derivedId(request.buildKey);
        ids.seid = randomId();
        // Proposals only: a device's first session stores them and gets seno 1. Its second session
        // gets the stored pair back, with seno 2.
        std::string gaid = randomId(), deid = randomId();
        // Checked before a connection is taken, so there is nothing to roll back.
        if (ids.seid.empty() || gaid.empty() || deid.empty()) {
            error = "no random identifiers";
            return std::nullopt;
        }
        Lease lease(*this);
        if (!lease.plain("BEGIN")) return fail(lease, error);
        {
            Result device = lease.run(Slot::UpsertDevice, {request.gameId, request.deviceKey, gaid, deid});
            if (!device.ok() || device.rows() != 1) return fail(lease, error);
            // These columns are NOT NULL, so the optionals hold a value.
            ids.gaid = *device.text(0, 0);
            ids.deid = *device.text(0, 1);
            ids.seno = device.integer(0, 2);
        }
        Result session =
            lease.run(Slot::InsertSession, {ids.seid, ids.gaid, ids.buid, ids.deid, ids.geid, std::to_string(ids.seno),
                                            request.gameId, std::to_string(request.receivedAt), request.requestJson});
        if (!session.ok()) return fail(lease, error);
        if (!lease.plain("COMMIT")) return fail(lease, error);
        return ids;
    }

    // The session check and the insert are one statement, so no explicit transaction is needed.
    EventWrite addEvent(const std::string& gaid, const std::string& seid, const std::string& name,
                        const std::string& dataJson, std::int64_t receivedAt, std::string& error) override {
        Lease lease(*this);
        return written(lease, lease.run(Slot::InsertEvent, {std::to_string(receivedAt), gaid, seid, name, dataJson}),
                       error);
    }

    // Only the seid and gaid are checked against the sessions table; buid and deid are stored as
    // passed.
    EventWrite addAttribution(const SessionIds& ids, const std::string& dataJson, std::int64_t receivedAt,
                              std::string& error) override {
        Lease lease(*this);
        return written(
            lease,
            lease.run(Slot::InsertAttribution,
                      {std::to_string(receivedAt), ids.gaid, ids.buid, ids.deid, ids.seid, dataJson}),
            error);
    }

    std::optional<std::map<std::string, std::string>> remoteConfig(std::string& error) override {
        Lease lease(*this);
        Result select = lease.run(Slot::SelectConfig, {});
        if (!select.ok()) {
            error = lease.error();
            return std::nullopt;
        }
        std::map<std::string, std::string> values;
        for (int i = 0; i < select.rows(); ++i) values[*select.text(i, 0)] = *select.text(i, 1);
        return values;
    }

    StoreError setRemoteConfig(const std::string& key, const std::string& valueJson) override {
        Lease lease(*this);
        Result upsert = lease.run(Slot::UpsertConfig, {key, valueJson});
        if (!upsert.ok()) return lease.error();
        return std::nullopt;
    }

    // The first failing query ends the || chain, so the connection's message still belongs to it
    // when it is read.
    std::optional<BackendStats> stats(std::string& error) override {
        Lease lease(*this);
        BackendStats stats;
        auto single = [&](Slot slot, std::int64_t& value) {
            Result select = lease.run(slot, {});
            if (!select.ok() || select.rows() != 1) return false;
            value = select.integer(0, 0);
            return true;
        };
        auto counts = [&](Slot slot, std::vector<NamedCount>& out) {
            Result select = lease.run(slot, {});
            if (!select.ok()) return false;
            for (int i = 0; i < select.rows(); ++i) out.push_back({select.text(i, 0).value_or(""), select.integer(i, 1)});
            return true;
        };
        if (!single(Slot::CountSessions, stats.sessions) || !single(Slot::CountDevices, stats.devices) ||
            !single(Slot::CountAttributions, stats.attributions) ||
            !counts(Slot::EventsPerName, stats.eventsPerName) || !counts(Slot::EventsPerDay, stats.eventsPerDay)) {
            error = lease.error();
            return std::nullopt;
        }
        return stats;
    }

    // The whole result has arrived before `header` is called, so a failing query produces no
    // output. The lease is held during the callbacks, so they must not call the store: in a pool
    // of one that call would never get a connection.
    StoreError exportTable(ExportTable table, const std::function<void(const std::vector<std::string>&)>& header,
                           const std::function<void(const ExportRow&)>& row) override {
        Lease lease(*this);
        Result select =
            lease.run(static_cast<Slot>(static_cast<int>(Slot::ExportSessions) + static_cast<int>(table)), {});
        if (!select.ok()) return lease.error();
        header(exportColumns(table));
        const int columns = PQnfields(select.result);
        // One buffer serves all rows, so a callback has to copy what it wants to keep.
        ExportRow values(columns);
        for (int r = 0; r < select.rows(); ++r) {
            for (int c = 0; c < columns; ++c) values[c] = select.text(r, c);
            row(values);
        }
        return std::nullopt;
    }

    // A row received exactly at `before` stays. The devices table is not touched, so a returning
    // device keeps its ids and its session count goes on.
    std::optional<std::int64_t> pruneBefore(std::int64_t before, std::string& error) override {
        return prune({Slot::PruneEventsBefore, Slot::PruneAttributionsBefore, Slot::PruneSessionsBefore}, before,
                     error);
    }

    // The limit holds for each table by itself: 100 keeps up to 100 events and up to 100
    // attributions. Sessions stay.
    std::optional<std::int64_t> pruneToNewest(std::int64_t maxEvents, std::string& error) override {
        return prune({Slot::PruneEventsToNewest, Slot::PruneAttributionsToNewest}, maxEvents, error);
    }

private:
    friend class Lease;

    PGconn* take() {
        std::unique_lock lock(_mutex);
        // Waits without a time limit; the condition is checked again after each wake-up, as
        // another thread may have been faster.
        _returned.wait(lock, [this] { return !_free.empty(); });
        PGconn* conn = _free.back();
        _free.pop_back();
        return conn;
    }
    // Repairs happen before the lock is taken, so a slow reconnect does not keep other threads
    // from the pool.
    void give(PGconn* conn) {
        // A connection that broke is opened again (and its statements prepared) before reuse.
        if (PQstatus(conn) != CONNECTION_OK) {
            PQreset(conn);
            std::string ignored;
            if (PQstatus(conn) == CONNECTION_OK) prepareAll(conn, ignored);
        } else if (PQtransactionStatus(conn) != PQTRANS_IDLE) {
            // A call that ended early, by an exception for instance, may leave its transaction
            // open, and the next user must not inherit it.
            Result rollback{PQexec(conn, "ROLLBACK")};
        }
        {
            std::lock_guard lock(_mutex);
            // Goes back even if the reset failed, so the pool keeps its size; calls on it report
            // errors and the next give tries again.
            _free.push_back(conn);
        }
        _returned.notify_one();
    }

    // Copies the message first, because ROLLBACK replaces it. After a failed BEGIN the ROLLBACK at
    // most draws a warning.
    static std::optional<SessionIds> fail(const Lease& lease, std::string& error) {
        error = lease.error();
        lease.plain("ROLLBACK");
        return std::nullopt;
    }

    static EventWrite written(const Lease& lease, const Result& insert, std::string& error) {
        if (!insert.ok()) {
            error = lease.error();
            return EventWrite::Failed;
        }
        // No error and no row means that WHERE EXISTS found no such session for this player.
        return insert.changed() == 1 ? EventWrite::Stored : EventWrite::UnknownSession;
    }

    // The deletes take effect together or not at all: a failure in a later one also undoes the
    // earlier ones.
    std::optional<std::int64_t> prune(std::initializer_list<Slot> slots, std::int64_t value, std::string& error) {
        Lease lease(*this);
        if (!lease.plain("BEGIN")) {
            error = lease.error();
            return std::nullopt;
        }
        std::int64_t removed = 0;
        for (Slot slot : slots) {
            Result deleted = lease.run(slot, {std::to_string(value)});
            if (!deleted.ok()) {
                error = lease.error();
                lease.plain("ROLLBACK");
                return std::nullopt;
            }
            removed += deleted.changed();
        }
        // No ROLLBACK is sent here, since give ends a transaction that is still open.
        if (!lease.plain("COMMIT")) {
            error = lease.error();
            return std::nullopt;
        }
        return removed;
    }

    // Owns the connections from open to the destructor; _free lists those not on lease.
    std::vector<PGconn*> _all;
    std::vector<PGconn*> _free;
    // Guards _free once the store is in use; _returned signals that a connection came back.
    std::mutex _mutex;
    std::condition_variable _returned;
};

Lease::Lease(PostgresStore& store) : _store(store), _conn(store.take()) {}
Lease::~Lease() { _store.give(_conn); }

}  // namespace

std::unique_ptr<BackendStore> openPostgresStore(const std::string& conninfo, int connections, std::string& error) {
    auto store = std::make_unique<PostgresStore>();
    // A failed open leaves its reason in `error`, and the store's destructor closes what had been
    // opened.
    if (!store->open(conninfo, connections, error)) return nullptr;
    return store;
}

}  // namespace backend
