// The libcurl client against a local HTTPS server: round trips of a small JSON POST, one at a
// time and many in flight, as the main thread sees them (send, then update() each frame until
// the replies are in, polling without sleeping, so the CPU column counts the polling too).
// Connections are kept alive between requests, as the game's are.

#include "tests/engine/net/https_test_server.h"
#include "tests/support/test_folder.h"

#include "engine/net/curl_http_client.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Fixture {
    std::filesystem::path folder = uniqueTestFolder("bench-http");
    std::unique_ptr<HttpsTestServer> server;
    engine::CurlHttpClient client;

    Fixture() {
        if (!makeTestCertificate(folder, "server")) return;
        server = std::make_unique<HttpsTestServer>(folder / "server.crt", folder / "server.key");
        // The library's defaults (Nagle on, a few threads each held by a kept-alive
        // connection) would measure the server, not the client.
        server->server.set_tcp_nodelay(true);
        server->server.new_task_queue = [] { return new httplib::ThreadPool(32); };
        server->server.Post("/v1/customEvent", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{}", "application/json");
        });
        if (!server->start()) server.reset();
    }
    ~Fixture() {
        server.reset();
        std::filesystem::remove_all(folder);
    }
    engine::HttpRequest request() const {
        return {.method = engine::HttpMethod::Post, .url = server->url("/v1/customEvent"),
                .headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}},
                .body = R"({"gaid":"a","seid":"b","event_name":"v0:Room:Unlock","event_data":"{\"room\":\"Room2\"}"})",
                .timeoutSeconds = 10, .caFile = folder / "server.crt"};
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_PostRoundTrips(benchmark::State& state) {
    Fixture& f = fixture();
    if (!f.server) {
        state.SkipWithError("the test server did not start");
        return;
    }
    const int inFlight = int(state.range(0));
    int failures = 0;
    for (auto _ : state) {
        int left = inFlight;
        for (int i = 0; i < inFlight; ++i)
            f.client.send(f.request(), [&](const engine::HttpReply& reply) {
                failures += reply.succeeded() ? 0 : 1;
                --left;
            });
        while (left > 0) f.client.update();
    }
    if (failures) state.SkipWithError("some requests failed");
    state.SetItemsProcessed(state.iterations() * inFlight);
}
BENCHMARK(BM_PostRoundTrips)->Arg(1)->Arg(16)->UseRealTime()->Unit(benchmark::kMicrosecond);

// What update() costs the main thread on a frame when no reply is due.
void BM_IdleUpdate(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) f.client.update();
}
BENCHMARK(BM_IdleUpdate);

}  // namespace

BENCHMARK_MAIN();
