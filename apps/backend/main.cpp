// The publisher backend: `backend serve` answers the SDK over HTTPS; the other commands are
// the operator's (a certificate, figures, exports, pruning).

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>

#include <pthread.h>

#include <CLI/CLI.hpp>

#include "engine/log/log.h"
#include "services/backend/backend_handler.h"
#include "services/backend/backend_server.h"
#include "services/backend_store/csv_export.h"
#include "services/backend/self_signed_cert.h"

namespace {

// Gives a command its exit status along with the message, so each failing path can end in one
// return. The text goes to standard error, which keeps standard output clear for figures and for
// the CSV of `export --csv -`.
int failWith(const std::string& line) {
    std::fprintf(stderr, "backend: %s\n", line.c_str());
    return 1;
}

std::unique_ptr<backend::BackendStore> openStore(const std::string& db, int connections, std::string& error) {
    return backend::openBackendStore(db, connections, error);
}

// Runs until a stop signal and returns the process's exit status. The server works on `*store` by
// reference; locals are destroyed in reverse order, so the store, declared first, outlives it.
int serve(backend::ServerSettings settings, const std::string& db, int dbConnections, const std::string& remoteConfig) {
    // Signals are taken by sigwait below, never by the server's threads.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Must come before the store and the server: a new thread inherits its creator's mask, so
    // threads started later have both signals blocked too. A signal that arrives during start-up
    // stays pending, and sigwait takes it once the server is up.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the peer has closed raises SIGPIPE, which by default ends the
    // process; ignored, the write fails with an error instead.
    std::signal(SIGPIPE, SIG_IGN);

    std::string error;
    auto store = openStore(db, dbConnections, error);
    if (!store) return failWith(error);
    // An empty path means the option was not given. Seeding comes before start(), so no request is
    // answered ahead of the new values.
    if (!remoteConfig.empty())
        if (backend::StoreError failed = backend::seedRemoteConfig(*store, remoteConfig)) return failWith(*failed);
    backend::BackendServer server(*store, settings);
    if (!server.start(error)) return failWith(error);
    int signal = 0;
    // The main thread sleeps here for the whole life of the server; it needs the mask set above,
    // since sigwait takes only signals that are blocked.
    sigwait(&stopSignals, &signal);
    engine::log::info("backend: stopping");
    server.stop();
    return 0;
}

int stats(const std::string& db) {
    std::string error;
    auto store = openStore(db, 1, error);
    if (!store) return failWith(error);
    auto figures = store->stats(error);
    if (!figures) return failWith(error);
    std::printf("sessions: %lld\ndevices: %lld\nattributions: %lld\n", static_cast<long long>(figures->sessions),
                static_cast<long long>(figures->devices), static_cast<long long>(figures->attributions));
    // The total is derived rather than read from the store: names with 120 and 30 events print
    // `events: 150`.
    long long total = 0;
    for (const auto& entry : figures->eventsPerName) total += entry.count;
    std::printf("events: %lld\nevents per name:\n", total);
    for (const auto& entry : figures->eventsPerName)
        std::printf("  %s: %lld\n", entry.name.c_str(), static_cast<long long>(entry.count));
    std::printf("events per day:\n");
    for (const auto& entry : figures->eventsPerDay)
        std::printf("  %s: %lld\n", entry.name.c_str(), static_cast<long long>(entry.count));
    return 0;
}

int exportTable(const std::string& db, const std::string& tableName, const std::string& csvPath) {
    // The name is checked first, so a mistyped table neither opens the database nor touches the
    // CSV file.
    auto table = backend::exportTableByName(tableName);
    if (!table) return failWith("no table named " + tableName);
    std::string error;
    auto store = openStore(db, 1, error);
    if (!store) return failWith(error);
    backend::StoreError failed;
    if (csvPath == "-") {
        failed = backend::exportCsv(*store, *table, std::cout);
    } else {
        // Opening empties an existing file before the first row is written, so its old content is
        // gone even when the export then fails.
        std::ofstream file(csvPath, std::ios::binary | std::ios::trunc);
        if (!file) return failWith("cannot write " + csvPath);
        failed = backend::exportCsv(*store, *table, file);
    }
    // A StoreError that holds a message is a failure; an empty one means success.
    return failed ? failWith(*failed) : 0;
}

int prune(const std::string& db, int days) {
    std::string error;
    auto store = openStore(db, 1, error);
    if (!store) return failWith(error);
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // Days are spans of 86400 seconds counted back from this moment, not calendar days: 30 puts
    // the cutoff 2592000 seconds ago, and 0 puts it at now. The cast comes before the
    // multiplication because the largest accepted age, 100000 days, is 8640000000 seconds, more
    // than a 32-bit int holds.
    auto removed = store->pruneBefore(now - static_cast<std::int64_t>(days) * 86400, error);
    // Only a missing result is an error; a result of 0 rows is a success and is printed as such.
    if (!removed) return failWith(error);
    std::printf("removed %lld rows older than %d days\n", static_cast<long long>(*removed), days);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"The publisher backend: sessions, events, attribution and remote configuration over HTTPS"};
    // Exactly one command must be given, which is what lets the last line of main run prune
    // without testing for it.
    app.require_subcommand(1);
    // Four commands bind their own `--db` to this one variable; only the command that is parsed
    // writes it.
    std::string db = "backend.sqlite3";
    const char* dbHelp = "SQLite file, or a PostgreSQL URI (postgresql://...) or connection text";

    backend::ServerSettings settings;
    std::string remoteConfig;
    // Starts from the settings' own default so that the help shows it. The parsed number reaches
    // the server only through the copy back before serve().
    int threads = settings.threads;
    int dbConnections = 16;
    CLI::App* serveCommand = app.add_subcommand("serve", "answer the SDK over HTTPS until SIGINT or SIGTERM");
    serveCommand->add_option("--bind", settings.bind, "address to listen on")->capture_default_str();
    serveCommand->add_option("--port", settings.port, "port (0: a free one)")->capture_default_str()->check(
        CLI::Range(0, 65535));
    serveCommand->add_option("--db", db, dbHelp)->capture_default_str();
    serveCommand->add_option("--cert", settings.certFile, "certificate (PEM)")->required();
    serveCommand->add_option("--key", settings.keyFile, "private key (PEM)")->required();
    serveCommand->add_option("--threads", threads, "request workers")->capture_default_str()->check(
        CLI::Range(1, 256));
    serveCommand->add_option("--db-connections", dbConnections, "PostgreSQL connections the workers share")
        ->capture_default_str()->check(CLI::Range(1, 512));
    serveCommand->add_option("--remote-config", remoteConfig, "JSON file of key -> value stored before serving");

    std::string certFile = "backend-cert.pem", keyFile = "backend-key.pem";
    int days = 397;
    CLI::App* certCommand =
        app.add_subcommand("make-cert", "write a self-signed certificate for 127.0.0.1 and localhost");
    certCommand->add_option("--cert", certFile, "certificate to write")->capture_default_str();
    certCommand->add_option("--key", keyFile, "private key to write (mode 0600)")->capture_default_str();
    certCommand->add_option("--days", days, "lifetime in days")->capture_default_str()->check(CLI::Range(1, 3650));

    CLI::App* statsCommand = app.add_subcommand("stats", "sessions, events per name and per day");
    statsCommand->add_option("--db", db, dbHelp)->capture_default_str();

    std::string csvPath, table = "events";
    CLI::App* exportCommand = app.add_subcommand("export", "write one table as CSV");
    exportCommand->add_option("--db", db, dbHelp)->capture_default_str();
    exportCommand->add_option("--csv", csvPath, "CSV file to write (- for standard output)")->required();
    // The parser takes any text here; exportTable refuses a name it does not know.
    exportCommand->add_option("--table", table, "sessions, events, attributions or remote_config")
        ->capture_default_str();

    int olderThan = 0;
    CLI::App* pruneCommand = app.add_subcommand("prune", "remove sessions, events and attributions older than DAYS");
    pruneCommand->add_option("--db", db, dbHelp)->capture_default_str();
    // Required, so the initial 0 never acts as a default: a forgotten option stops the command
    // instead of pruning up to now.
    pruneCommand->add_option("--older-than", olderThan, "age in days")->required()->check(CLI::Range(0, 100000));

    // On a parse error or `--help` this macro prints the text and returns from main, so the code
    // below sees only values that passed their checks.
    CLI11_PARSE(app, argc, argv);

    if (*serveCommand) {
        settings.threads = threads;
        return serve(settings, db, dbConnections, remoteConfig);
    }
    if (*certCommand) {
        if (auto failed = backend::makeSelfSignedCertificate(certFile, keyFile, days)) return failWith(*failed);
        std::printf("wrote %s and %s, valid for %d days\n", certFile.c_str(), keyFile.c_str(), days);
        return 0;
    }
    if (*statsCommand) return stats(db);
    if (*exportCommand) return exportTable(db, table, csvPath);
    return prune(db, olderThan);
}
