// The libcurl client against a real local HTTPS server.

#include "https_test_server.h"

#include "engine/net/curl_http_client.h"
#include "tests/support/test_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace engine;

// Certificates are made once for the suite because they can be shared, while the server is started
// afresh for each test. Tests send through roundTrip, except for the last one, which destroys its
// client in the middle of a transfer.
class CurlHttpClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new std::filesystem::path(freshTestFolder("curl_http_client"));
        // The server presents this self-signed certificate, and the same file serves the clients
        // as their authority. The "other" pair is just as well formed but unknown to the server,
        // for the test of a refused certificate.
        ASSERT_TRUE(makeTestCertificate(*folder, "server"));
        ASSERT_TRUE(makeTestCertificate(*folder, "other"));
    }
    static void TearDownTestSuite() { delete folder; }

    // Routes are registered before start(), which begins serving on another thread.
    void SetUp() override {
        server = std::make_unique<HttpsTestServer>(*folder / "server.crt", *folder / "server.key");
        auto& s = server->server;
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Joins two headers and the body with bars, so one comparison shows whether all three
            // arrived.
            res.set_content(req.get_header_value("X-Game") + "|" + req.get_header_value("Content-Type") +
                                "|" + req.body,
                            "text/plain");
        });
        s.Get("/time", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"datetime":"2026-12-25T01:02:03+00:00"})", "application/json");
        });
        s.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // 10 << 20 is 10,485,760 bytes, far above the limit of 65,536 that the oversize test
            // sets. With set_content the length is announced up front.
            res.set_content(std::string(10 << 20, 'x'), "text/plain");
        });
        // Chunked, so the client learns the size only while reading.
        s.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                // The provider is called again with a growing offset: 160 chunks of 65,536 bytes
                // bring it to 10,485,760, and the next call ends the reply.
                std::string chunk(64 << 10, 'y');
                if (offset >= size_t(10 << 20)) sink.done();
                else sink.write(chunk.data(), chunk.size());
                return true;
            });
        });
        // Answers only when the test ends, so the client's time limit is what ends the wait.
        s.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(hangMutex);
            // The predicate covers spurious wake-ups as well as a release that came before the
            // wait began.
            hangRelease.wait(lock, [this] { return released; });
            res.set_content("late", "text/plain");
        });
        ASSERT_TRUE(server->start());
    }
    // The hanging handlers must be let go before the server is reset, because its destructor joins
    // the serving thread and would otherwise wait on a handler that nobody wakes.
    void TearDown() override {
        {
            // Setting the flag under the lock closes the gap between a handler's check of it and
            // its going to sleep, in which the notification could be lost.
            std::lock_guard lock(hangMutex);
            released = true;
        }
        hangRelease.notify_all();
        server.reset();
    }

    // Sends and pumps update() until the handler ran (a generous safety bound, not a timing).
    HttpReply roundTrip(HttpClient& client, HttpRequest request) {
        std::optional<HttpReply> got;
        // The handler writes to a local of this function without a lock, which relies on update()
        // running it on this thread.
        client.send(std::move(request), [&](const HttpReply& reply) { got = reply; });
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!got && std::chrono::steady_clock::now() < giveUp) {
            client.update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(got.has_value()) << "no reply was delivered";
        // Falls back to an empty reply, so a timeout shows up as failed checks in the caller and
        // not as an exception.
        return got.value_or(HttpReply{});
    }

    // Names the server's own certificate as the authority. Tests that need another address, limit
    // or authority change the returned request.
    HttpRequest get(const std::string& path) {
        return {.method = HttpMethod::Get, .url = server->url(path), .timeoutSeconds = 10,
                .caFile = *folder / "server.crt"};
    }

    static std::filesystem::path* folder;
    std::unique_ptr<HttpsTestServer> server;
    std::mutex hangMutex;
    std::condition_variable hangRelease;
    // Guarded by hangMutex, since handlers read it on the server's threads.
    bool released = false;
};
std::filesystem::path* CurlHttpClientTest::folder = nullptr;

TEST_F(CurlHttpClientTest, PostCarriesHeadersAndBodyAndGetReadsTheReply) {
    CurlHttpClient client;
    HttpRequest post{.method = HttpMethod::Post, .url = server->url("/echo"),
                     .headers = {{"Content-Type", "application/json"}, {"X-Game", "candy"}},
                     .body = std::string(4000, 'b') + R"({"k":null})", .timeoutSeconds = 10,
                     .caFile = *folder / "server.crt"};
    // roundTrip takes the request by value, so post.body is still there for the comparison below.
    HttpReply reply = roundTrip(client, post);
    EXPECT_TRUE(reply.succeeded()) << reply.error;
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "candy|application/json|" + post.body);

    reply = roundTrip(client, get("/time"));
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, R"({"datetime":"2026-12-25T01:02:03+00:00"})");
    EXPECT_EQ(client.pending(), 0u);
}

TEST_F(CurlHttpClientTest, HostCaFileIsUsedWhenTheRequestNamesNone) {
    CurlHttpClient client;
    // Both addresses used here reach the same server, and its certificate names both. The outcome
    // therefore depends on which host the authority file was set for.
    client.setHostCaFile("localhost", *folder / "server.crt");
    HttpReply reply = roundTrip(client, {.url = server->url("/time", "localhost"), .timeoutSeconds = 10});
    EXPECT_EQ(reply.status, 200) << reply.error;
    // Another host's file does not apply: 127.0.0.1 falls back to the system store.
    reply = roundTrip(client, {.url = server->url("/time"), .timeoutSeconds = 10});
    EXPECT_FALSE(reply.arrived());
}

TEST_F(CurlHttpClientTest, ErrorStatusArrivesWithItsBody) {
    CurlHttpClient client;
    HttpReply reply = roundTrip(client, get("/fail"));
    // An error status is still a reply that arrived, with its body; succeeded() is what tells it
    // from a good one.
    EXPECT_TRUE(reply.arrived());
    EXPECT_FALSE(reply.succeeded());
    EXPECT_EQ(reply.status, 500);
    EXPECT_EQ(reply.body, "broken");
    EXPECT_EQ(reply.failureText(), "HTTP status 500");
}

TEST_F(CurlHttpClientTest, RefusedConnectionFailsWithAnErrorText) {
    // A port that was just free and has nobody listening.
    int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port is left at zero, which asks the system to pick a free one; getsockname then reads
    // it back.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(sock);

    CurlHttpClient client;
    HttpRequest request = get("/time");
    request.url = "https://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/time";
    HttpReply reply = roundTrip(client, request);
    EXPECT_FALSE(reply.arrived());
    // Zero stands for no HTTP status at all, as opposed to the 500 of a server that did answer.
    EXPECT_EQ(reply.status, 0);
    EXPECT_NE(reply.error.find("connect"), std::string::npos) << reply.error;
}

TEST_F(CurlHttpClientTest, TimeLimitEndsAHangingRequest) {
    CurlHttpClient client;
    HttpRequest request = get("/hang");
    // Far below the 30 seconds roundTrip is willing to wait, so the client's own limit ends the
    // request.
    request.timeoutSeconds = 0.3;
    HttpReply reply = roundTrip(client, request);
    EXPECT_FALSE(reply.arrived());
    EXPECT_NE(reply.error.find("Timeout"), std::string::npos) << reply.error;
}

TEST_F(CurlHttpClientTest, CertificateFromAnotherAuthorityIsRefused) {
    CurlHttpClient client;
    HttpRequest request = get("/time");
    // The certificate carries the same names as the server's, so a mismatch of host name cannot be
    // the cause of the refusal.
    request.caFile = *folder / "other.crt";
    HttpReply reply = roundTrip(client, request);
    EXPECT_FALSE(reply.arrived());
    EXPECT_TRUE(reply.body.empty());
    EXPECT_NE(reply.error.find("certificate"), std::string::npos) << reply.error;
}

TEST_F(CurlHttpClientTest, OversizeReplyFailsWithoutKeepingIt) {
    CurlHttpClient client;
    // One reply announces its length and the other reveals it while being read. Both must end in
    // the same error with an empty body, so callers need not tell them apart.
    for (const char* path : {"/big", "/big-chunked"}) {
        HttpRequest request = get(path);
        request.maxReplyBytes = 64 << 10;
        HttpReply reply = roundTrip(client, request);
        EXPECT_FALSE(reply.arrived()) << path;
        EXPECT_TRUE(reply.body.empty()) << path;
        EXPECT_EQ(reply.error, "Reply larger than 65536 bytes") << path;
    }
    // The same client still works afterwards.
    EXPECT_EQ(roundTrip(client, get("/time")).status, 200);
}

TEST_F(CurlHttpClientTest, PlainHttpIsRefused) {
    CurlHttpClient client;
    HttpRequest request = get("/time");
    request.url = "http://127.0.0.1:" + std::to_string(server->port) + "/time";
    HttpReply reply = roundTrip(client, request);
    EXPECT_FALSE(reply.arrived());
    EXPECT_FALSE(reply.error.empty());
}

TEST_F(CurlHttpClientTest, DestroyingTheClientDropsRunningTransfers) {
    // Declared outside the block because the handler refers to it and must not outlive it. The
    // check after the block also covers a call made from the client's destructor.
    bool called = false;
    {
        CurlHttpClient client;
        client.send(get("/hang"), [&](const HttpReply&) { called = true; });
        // The transfer counts as pending straight after send, without any update().
        EXPECT_EQ(client.pending(), 1u);
    }
    EXPECT_FALSE(called);
}

}  // namespace
