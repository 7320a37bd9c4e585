/*
 * Runs the backend server inside the test process on a temporary SQLite store, sends it requests
 * with httplib clients, and checks both the replies and what reached the store. Before each
 * fixture test a folder, a certificate with its key, and the store are made; startServer then
 * builds the server on them, and client() may be called only after that because it asks the server
 * for its port. The certificate serves both ends: the server presents it and the client trusts it
 * as its authority. The last test needs no server and checks the certificate maker directly.
 */
#include "services/backend/backend_server.h"

#include <sys/stat.h>

#include <httplib.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "services/backend/backend_routes.h"
#include "services/backend/self_signed_cert.h"
#include "services/backend_store/sqlite_store.h"
#include "tests/support/test_folder.h"

namespace {

using namespace backend;
using nlohmann::json;

class BackendServerTest : public testing::Test {
protected:
    void SetUp() override {
        dir = uniqueTestFolder("backend-server");
        ASSERT_FALSE(dir.empty());
        cert = (dir / "cert.pem").string();
        key = (dir / "key.pem").string();
        // The result is true on failure, so ASSERT_FALSE here means that the pair was written.
        ASSERT_FALSE(makeSelfSignedCertificate(cert, key, 30));
        std::string error;
        store = openSqliteStore((dir / "backend.sqlite3").string(), error);
        ASSERT_NE(store, nullptr) << error;
    }

    // Port and certificate paths are overwritten whatever the caller passed; every other setting
    // is kept. Port 0 lets the system choose a free port, so tests running side by side do not
    // collide.
    void startServer(ServerSettings settings = {}) {
        settings.port = 0;
        settings.certFile = cert;
        settings.keyFile = key;
        server = std::make_unique<BackendServer>(*store, settings);
        std::string error;
        ASSERT_TRUE(server->start(error)) << error;
    }

    std::unique_ptr<httplib::SSLClient> client(const std::string& host = "127.0.0.1") {
        auto c = std::make_unique<httplib::SSLClient>(host, server->port());
        // The certificate is self-signed, so it has to be its own authority; without this line
        // verification would fail.
        c->set_ca_cert_path(cert.c_str());
        c->enable_server_certificate_verification(true);
        c->set_keep_alive(true);
        c->set_connection_timeout(5);
        c->set_read_timeout(5);
        return c;
    }

    engine::LogCapture log;
    std::filesystem::path dir;
    std::string cert, key;
    // Members are destroyed in reverse order, so the server, which is built on *store, must stay
    // declared after it.
    std::unique_ptr<BackendStore> store;
    std::unique_ptr<BackendServer> server;
};

TEST_F(BackendServerTest, ASessionAndItsEventsGoThroughTlsVerifiedByTheCertificateForBothLocalNames) {
    startServer();
    auto c = client("localhost");
    auto session = c->Post(kRouteNewSession, R"({"game_id":"candy","device_unique_identifier":"phone"})",
                           "application/json");
    // The result is false only when no reply arrived at all; an HTTP error status still counts as
    // a reply.
    ASSERT_TRUE(session) << httplib::to_string(session.error());
    ASSERT_EQ(session->status, 200);
    json ids = json::parse(session->body);
    // Many requests on one kept-alive connection (the library's own default stops at five).
    auto numeric = client("127.0.0.1");
    for (int i = 0; i < 20; ++i) {
        json event = {{"gaid", ids["gaid"]}, {"seid", ids["seid"]}, {"event_name", "tick"}, {"event_data", "{}"}};
        auto reply = numeric->Post(kRouteCustomEvent, event.dump(), "application/json");
        ASSERT_TRUE(reply) << httplib::to_string(reply.error());
        ASSERT_EQ(reply->status, 200) << reply->body;
        EXPECT_NE(reply->get_header_value("Connection"), "close") << i;
    }
    std::string error;
    auto stats = store->stats(error);
    ASSERT_TRUE(stats);
    ASSERT_EQ(stats->eventsPerName.size(), 1u);
    EXPECT_EQ(stats->eventsPerName[0].count, 20);
}

TEST_F(BackendServerTest, BodiesOverTheCapAnswer413AndUnknownRoutes404WithAnErrorField) {
    ServerSettings settings;
    settings.maxBodyBytes = 1024;
    startServer(settings);
    auto c = client();
    // One byte over the cap of 1024.
    auto big = c->Post(kRouteCustomEvent, std::string(1025, ' '), "application/json");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 413);
    EXPECT_EQ(json::parse(big->body)["error"], "request body too large");
    auto fits = c->Post(kRouteCustomEvent, std::string(1000, ' '), "application/json");
    ASSERT_TRUE(fits);
    EXPECT_EQ(fits->status, 400);  // within the cap, but no JSON
    auto unknown = c->Post("/v1/somethingElse", "{}", "application/json");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
    EXPECT_EQ(json::parse(unknown->body)["error"], "no such route");
    auto time = c->Get(kRouteWorldTime);
    ASSERT_TRUE(time);
    EXPECT_EQ(time->status, 200);
    EXPECT_TRUE(json::parse(time->body)["datetime"].is_string());
}

TEST_F(BackendServerTest, PlainHttpGetsNoAnswer) {
    startServer();
    httplib::Client plain("127.0.0.1", server->port());
    plain.set_read_timeout(2);
    auto reply = plain.Post(kRouteNewSession, R"({"game_id":"candy","device_unique_identifier":"phone"})",
                            "application/json");
    // The client speaks plain HTTP to a TLS port, so no HTTP reply can be read; the timeout of two
    // seconds bounds the wait.
    EXPECT_FALSE(reply);
    std::string error;
    EXPECT_EQ(store->stats(error)->sessions, 0);
}

TEST_F(BackendServerTest, AConnectionPastItsDeadlineIsClosedAfterItsReply) {
    ServerSettings settings;
    // With a deadline of zero each connection is already late at its first request. The reply must
    // still arrive, marked as the last one, and the second round works because the client connects
    // again.
    settings.connectionDeadline = std::chrono::seconds(0);
    startServer(settings);
    auto c = client();
    for (int i = 0; i < 2; ++i) {
        auto reply = c->Get(kRouteWorldTime);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->get_header_value("Connection"), "close");
    }
}

TEST_F(BackendServerTest, AnAddressOrCertificateItCannotUseIsAnErrorWithAReason) {
    ServerSettings settings;
    settings.port = 0;
    settings.certFile = cert;
    settings.keyFile = key;
    // 256 does not fit in an IPv4 octet, so listening must fail.
    settings.bind = "256.1.1.1";
    std::string error;
    EXPECT_FALSE(BackendServer(*store, settings).start(error));
    EXPECT_NE(error.find("cannot listen on 256.1.1.1"), std::string::npos) << error;
    // A usable address again, so that the second failure can come only from the missing
    // certificate file.
    settings.bind = "127.0.0.1";
    settings.certFile = (dir / "missing.pem").string();
    EXPECT_FALSE(BackendServer(*store, settings).start(error));
    EXPECT_NE(error.find("cannot load the certificate"), std::string::npos) << error;
}

TEST_F(BackendServerTest, AServerStoppedRightAfterItStartedStopsAndLetsGoOfItsPort) {
    // Repeated because the race between start and stop depends on thread timing and may not show
    // in a single round.
    for (int i = 0; i < 20; ++i) {
        startServer();
        server->stop();  // hangs here if the stop came before the server's accept loop ran
    }
    httplib::SSLClient c("127.0.0.1", server->port());
    c.set_connection_timeout(2);
    EXPECT_FALSE(c.Get(kRouteWorldTime));
}

}  // namespace

TEST(SelfSignedCertificate, TheKeyIsTheOwnersAloneAndTheLifetimeIsTheOneAskedFor) {
    std::filesystem::path dir = uniqueTestFolder("self-signed");
    const std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
    ASSERT_FALSE(backend::makeSelfSignedCertificate(cert, key, 10));
    struct stat info {};
    ASSERT_EQ(::stat(key.c_str(), &info), 0);
    // The mask keeps only the permission bits; 0600 is read and write for the owner and nothing
    // for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    auto left = backend::certificateSecondsLeft(cert);
    ASSERT_TRUE(left);
    // Ten days are 864000 seconds; up to two minutes may have passed since the certificate was
    // made, so 863881 to 864000 is accepted.
    EXPECT_GT(*left, 10 * 86400 - 120);
    EXPECT_LE(*left, 10 * 86400);
    EXPECT_FALSE(backend::certificateSecondsLeft((dir / "missing.pem").string()));
    // A lifetime of zero days is refused.
    EXPECT_TRUE(backend::makeSelfSignedCertificate(cert, key, 0));
}
