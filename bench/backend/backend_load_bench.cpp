// Load on the backend: N keep-alive HTTPS clients send custom events as fast as the server
// answers; prints events per second and the latency percentiles for each store and N.
//   bench_backend_load [--seconds S] [--clients 1,16,64] [--no-postgres]
// The PostgreSQL store runs on a throwaway local cluster the program starts and stops.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "services/backend/backend_routes.h"
#include "services/backend/backend_server.h"
#include "services/backend/self_signed_cert.h"

namespace {

using Clock = std::chrono::steady_clock;

// Results of one round. Requests counts only events answered with 200; failures are kept apart and
// have no latency.
struct Figures {
    long requests = 0;
    long failures = 0;
    double seconds = 0;
    double p50 = 0, p99 = 0, max = 0;  // milliseconds
};

// Runs one round: each thread opens its own session, waits for the common start, then posts one
// event after another until its time is up. The samples are merged after all threads have ended.
Figures load(int port, const std::string& cert, int clients, double seconds) {
    // One list per thread, sized before the threads start, so each writes its own without a lock.
    std::vector<std::vector<double>> latencies(clients);
    std::atomic<long> failures = 0;
    std::atomic<bool> go = false;
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&, c] {
            httplib::SSLClient client("127.0.0.1", port);
            client.set_ca_cert_path(cert.c_str());
            client.enable_server_certificate_verification(true);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            client.set_read_timeout(10);
            auto session = client.Post(backend::kRouteNewSession,
                                       nlohmann::json{{"game_id", "bench"},
                                                      {"device_unique_identifier", "device-" + std::to_string(c)}}
                                           .dump(),
                                       "application/json");
            // A client without a session counts as one failure and sends no events; the others
            // carry on.
            if (!session || session->status != 200) {
                ++failures;
                return;
            }
            nlohmann::json ids = nlohmann::json::parse(session->body);
            const std::string body = nlohmann::json{{"gaid", ids["gaid"]},
                                                    {"seid", ids["seid"]},
                                                    {"event_name", "z_level_start"},
                                                    {"event_data", "{\"value\":3.0}"}}
                                         .dump();
            while (!go) std::this_thread::yield();
            // The deadline is tested before a request, so one under way at the end is still
            // finished and counted.
            const auto end = Clock::now() + std::chrono::duration<double>(seconds);
            auto& mine = latencies[c];
            mine.reserve(200000);
            while (Clock::now() < end) {
                const auto start = Clock::now();
                auto reply = client.Post(backend::kRouteCustomEvent, body, "application/json");
                if (!reply || reply->status != 200) {
                    ++failures;
                    // The failed request leaves no sample, so the percentiles describe answered
                    // events only.
                    continue;
                }
                mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            }
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // let every client connect
    // Connecting and opening sessions fall before this, unless a client needs longer than the
    // pause; such a client joins late, since go stays true.
    const auto start = Clock::now();
    go = true;
    for (auto& thread : threads) thread.join();
    Figures figures;
    // Measured rather than taken from the argument, as the last replies may come after the
    // deadline.
    figures.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    for (auto& mine : latencies) all.insert(all.end(), mine.begin(), mine.end());
    std::sort(all.begin(), all.end());
    figures.requests = static_cast<long>(all.size());
    figures.failures = failures;
    if (!all.empty()) {
        // On the sorted list, 200 samples give index 100 for p50 and 198 for p99. With no samples
        // the three stay 0.
        figures.p50 = all[all.size() / 2];
        figures.p99 = all[std::min(all.size() - 1, all.size() * 99 / 100)];
        figures.max = all.back();
    }
    return figures;
}

// True only when the command ran and exited with 0.
bool shell(const std::string& command) { return std::system(command.c_str()) == 0; }

}  // namespace

int main(int argc, char** argv) {
    double seconds = 3;
    std::vector<int> clientCounts = {1, 16, 64};
    bool postgres = true;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // A flag that lacks its value falls through to the usage message.
        if (arg == "--seconds" && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else if (arg == "--clients" && i + 1 < argc) {
            clientCounts.clear();
            std::string list = argv[++i];
            // For "1,16,64" the start moves from 0 to 2 to 5; the last find() has no comma, so
            // substr() takes the rest and the loop ends.
            for (size_t at = 0; at < list.size();) {
                size_t comma = list.find(',', at);
                clientCounts.push_back(std::atoi(list.substr(at, comma - at).c_str()));
                at = comma == std::string::npos ? list.size() : comma + 1;
            }
        } else if (arg == "--no-postgres") {
            postgres = false;
        } else {
            std::fprintf(stderr, "usage: %s [--seconds S] [--clients 1,16,64] [--no-postgres]\n", argv[0]);
            return 2;
        }
    }
    engine::log::setMinimumLevel(engine::LogLevel::Warning);
    // The process id in the name keeps runs at the same time apart.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("backend-load-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
    if (auto failed = backend::makeSelfSignedCertificate(cert, key, 1)) {
        std::fprintf(stderr, "bench_backend_load: %s\n", failed->c_str());
        return 1;
    }
    const int maxClients = *std::max_element(clientCounts.begin(), clientCounts.end());

    // Each entry is a label and what openBackendStore() takes: a file path for SQLite, a
    // connection string for PostgreSQL.
    std::vector<std::pair<std::string, std::string>> stores = {{"sqlite", (dir / "load.sqlite3").string()}};
    const std::string clusterDir = (dir / "postgres").string();
    if (postgres) {
        // Only a cluster that started adds its store; the connection string is the first line of
        // the file it leaves behind.
        if (shell(std::string(POSTGRES_CLUSTER_SCRIPT) + " start " + clusterDir + " >/dev/null")) {
            std::ifstream file(clusterDir + "/conninfo");
            std::string conninfo;
            std::getline(file, conninfo);
            stores.push_back({"postgres", conninfo});
        } else {
            std::fprintf(stderr, "bench_backend_load: no PostgreSQL cluster; SQLite only\n");
        }
    }

    std::printf("%-9s %7s %9s %9s %12s %8s %8s %8s\n", "store", "clients", "requests", "failures", "events/s",
                "p50 ms", "p99 ms", "max ms");
    for (const auto& [name, db] : stores) {
        std::string error;
        auto store = backend::openBackendStore(db, 16, error);
        if (!store) {
            std::fprintf(stderr, "bench_backend_load: %s\n", error.c_str());
            // A store that cannot be opened or served is skipped, and the next one is still
            // measured.
            continue;
        }
        backend::ServerSettings settings;
        // Port 0 lets the system choose a free port, so the real one is read from the server after
        // it has started.
        settings.port = 0;
        settings.certFile = cert;
        settings.keyFile = key;
        // At least as many threads as the largest round has clients: with 1,16,64 no fewer than
        // 64.
        settings.threads = std::max(settings.threads, maxClients);
        // The server works on the store by reference; declared after it, it is destroyed first.
        backend::BackendServer server(*store, settings);
        if (!server.start(error)) {
            std::fprintf(stderr, "bench_backend_load: %s\n", error.c_str());
            continue;
        }
        // The rounds share one server and store, so later ones run on what earlier ones have
        // written.
        for (int clients : clientCounts) {
            Figures f = load(server.port(), cert, clients, seconds);
            std::printf("%-9s %7d %9ld %9ld %12.0f %8.2f %8.2f %8.2f\n", name.c_str(), clients, f.requests, f.failures,
                        f.requests / f.seconds, f.p50, f.p99, f.max);
            // Shows each row as its round ends, even when the output goes to a pipe or file.
            std::fflush(stdout);
        }
        server.stop();
    }
    // The cluster's files lie inside dir, so it is stopped before the directory is removed.
    if (postgres) shell(std::string(POSTGRES_CLUSTER_SCRIPT) + " stop " + clusterDir + " >/dev/null");
    std::filesystem::remove_all(dir);
    return 0;
}
