#pragma once
// What the backend keeps: sessions, custom events, attribution data and the remote
// configuration. One interface, two stores: SQLite (the embedded default) and PostgreSQL.
// Every write returns only after it is committed. Methods may be called from many threads.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace backend {

// The identifiers a new session hands to the client.
struct SessionIds {
    std::string gaid;  // the player in this game, kept per device
    std::string buid;  // the build (game, version, build id)
    std::string deid;  // the device
    std::string geid;  // the game
    std::string seid;  // this session
    std::int64_t seno = 0;  // the device's session count, from 1
};

struct NewSession {
    std::string gameId;
    std::string deviceKey;    // the device's unique identifier as the client sent it
    std::string buildKey;     // game, build version and build id joined
    std::string requestJson;  // the request as received, kept for analysis
    std::int64_t receivedAt = 0;  // unix seconds
};

// What a store answers when a write fails: the reason, or nothing on success.
using StoreError = std::optional<std::string>;

enum class EventWrite { Stored, UnknownSession, Failed };

struct NamedCount {
    std::string name;
    std::int64_t count = 0;
};

struct BackendStats {
    std::int64_t sessions = 0;
    std::int64_t devices = 0;
    std::int64_t attributions = 0;
    std::vector<NamedCount> eventsPerName;  // by name
    std::vector<NamedCount> eventsPerDay;   // "YYYY-MM-DD" (UTC), oldest first
};

// The tables an operator may export, and their columns in export order.
enum class ExportTable { Sessions, Events, Attributions, RemoteConfig };
std::optional<ExportTable> exportTableByName(const std::string& name);
const char* exportTableName(ExportTable table);

using ExportRow = std::vector<std::optional<std::string>>;  // null stays null

class BackendStore {
public:
    virtual ~BackendStore() = default;

    virtual std::optional<SessionIds> newSession(const NewSession& request, std::string& error) = 0;
    // Stored only when the session exists with this player id.
    virtual EventWrite addEvent(const std::string& gaid, const std::string& seid, const std::string& name,
                                const std::string& dataJson, std::int64_t receivedAt, std::string& error) = 0;
    virtual EventWrite addAttribution(const SessionIds& ids, const std::string& dataJson, std::int64_t receivedAt,
                                      std::string& error) = 0;
    // Key -> JSON text of the value.
    virtual std::optional<std::map<std::string, std::string>> remoteConfig(std::string& error) = 0;
    virtual StoreError setRemoteConfig(const std::string& key, const std::string& valueJson) = 0;

    virtual std::optional<BackendStats> stats(std::string& error) = 0;
    // Calls `header` once with the column names, then `row` for each row in insertion order.
    virtual StoreError exportTable(ExportTable table, const std::function<void(const std::vector<std::string>&)>& header,
                                   const std::function<void(const ExportRow&)>& row) = 0;
    // Removes sessions, events and attributions received before `before` (unix seconds);
    // answers how many rows went.
    virtual std::optional<std::int64_t> pruneBefore(std::int64_t before, std::string& error) = 0;
    // Keeps only the newest `maxEvents` events (and attributions); answers how many rows went.
    virtual std::optional<std::int64_t> pruneToNewest(std::int64_t maxEvents, std::string& error) = 0;
};

// Opens the store a `--db` value names: "postgresql://..." or "postgres://..." (or a
// "host=... dbname=..." connection text) for PostgreSQL, anything else is a SQLite file path.
// `connections` is the PostgreSQL pool size (SQLite serialises writes itself).
std::unique_ptr<BackendStore> openBackendStore(const std::string& db, int connections, std::string& error);

}  // namespace backend
