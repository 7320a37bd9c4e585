// The client against the real backend server over HTTPS: a whole session, and every way the
// network can fail. Whatever happens, the SDK start ends and the game goes on.

#include "tests/game/sdk/zovuvododo/zovuvododo_fixture.h"
#include "tests/support/test_folder.h"

#include "services/backend/backend_server.h"
#include "services/backend/self_signed_cert.h"
#include "services/backend_store/sqlite_store.h"

#include "engine/net/curl_http_client.h"

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

namespace zelk::testing {
namespace {

// A port nothing listens on: the system hands out a free one, which is closed again at once.
int closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed struct leaves the port at 0, which asks bind to choose an unused one.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // getsockname reads this as the buffer size and writes the actual size back, so it has to be
    // set before the call.
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    // The port is stored in network byte order and has to be swapped before it goes into a URL.
    return ntohs(address.sin_port);
}

// The base receives a reference to curl, a member that is constructed after the base. The base
// constructor can therefore bind and pass on the reference, but a call through it there would
// reach an object not yet built.
class ZovuvododoServer : public ZovuvododoFixture {
public:  // the failure cases below set the server up
    ZovuvododoServer() : ZovuvododoFixture(curl) {
        dir = uniqueTestFolder("zovuvododo-server");
        cert = (dir / "cert.pem").string();
        const std::string key = (dir / "key.pem").string();
        EXPECT_FALSE(backend::makeSelfSignedCertificate(cert, key, 2));
        std::string error;
        store = backend::openSqliteStore((dir / "backend.sqlite3").string(), error);
        EXPECT_NE(store, nullptr) << error;
        backend::ServerSettings settings;
        // Port 0 lets the system choose, so parallel runs don't clash. The real number is known
        // after start, which is why pointAt comes last in this constructor.
        settings.port = 0;
        settings.certFile = cert;
        settings.keyFile = key;
        settings.threads = 4;
        settings.keepAliveIdle = std::chrono::seconds(1);
        server = std::make_unique<backend::BackendServer>(*store, settings);
        EXPECT_TRUE(server->start(error)) << error;
        // A self-signed certificate is refused unless it is named as its own authority. The host
        // given here has to match the one in pointAt's URL.
        curl.setHostCaFile("127.0.0.1", cert);
        pointAt(server->port());
    }
    // The server works on *store, so it stops before the members go. Members are destroyed in
    // reverse order, so store must stay declared ahead of server.
    ~ZovuvododoServer() override { server->stop(); }

    // Sends both kinds of request to one local server. The base destructor puts the earlier
    // addresses back, so cases may call this freely.
    static void pointAt(int port) {
        ZovuvododoApi::BaseURLAPI = ZovuvododoApi::BaseURLEvent = "https://127.0.0.1:" + std::to_string(port);
    }

    // A failed read marks the test as failed and yields empty figures, so the caller's comparisons
    // still run.
    backend::BackendStats stats() {
        std::string error;
        auto figures = store->stats(error);
        EXPECT_TRUE(figures) << error;
        return figures.value_or(backend::BackendStats{});
    }

    engine::CurlHttpClient curl;
    std::filesystem::path dir;
    std::string cert;
    std::unique_ptr<backend::BackendStore> store;
    std::unique_ptr<backend::BackendServer> server;
};

TEST_F(ZovuvododoServer, ASessionItsEventsAndTheRemoteConfigurationGoThroughTheRealServer) {
    // Stored before the start because the client fetches its configuration while starting. 90
    // differs from the default of 30 below, so reading 90 proves the value came from the server.
    ASSERT_FALSE(store->setRemoteConfig("ad_interval", "90"));
    startWithClient();
    ASSERT_TRUE(runUntilStartSceneOrTimeout(20));
    EXPECT_EQ(Zelk::REMOTECONFIG_Get<int64_t>("ad_interval", 30), 90);
    Zelk::ANALYTICS_LevelStart(1);
    Zelk::ANALYTICS_CustomEvent("cash:earned", 12.f);
    // The replies arrive over later frames. Without this wait the store could be counted before
    // both events were written.
    runUntilNoRequestWaits(20);
    EXPECT_TRUE(log.contains("ZelSdk.CustomEvent success key: z_level_start , value: {\"value\":1.0}"));
    backend::BackendStats figures = stats();
    EXPECT_EQ(figures.sessions, 1);
    ASSERT_EQ(figures.eventsPerName.size(), 2u);
    // The figures are not in sending order: cash:earned was sent second but comes first.
    EXPECT_EQ(figures.eventsPerName[0].name, "cash:earned");
    EXPECT_EQ(figures.eventsPerName[1].name, "z_level_start");
}

struct Failure {
    const char* name;
    // Sets the server (or the address) up to fail.
    std::function<void(ZovuvododoServer&)> arrange;
};

// Each failure of the session request: the start ends, the client stays silent, the game runs.
class ZovuvododoFailureTest : public ZovuvododoServer, public ::testing::WithParamInterface<Failure> {};

TEST_P(ZovuvododoFailureTest, TheSdkStartEndsAndTheGamePlaysOn) {
    // Runs before the start, because the session request it has to spoil goes out during the
    // start.
    GetParam().arrange(*this);
    startWithClient();
    ASSERT_TRUE(runUntilStartSceneOrTimeout(30)) << "the SDK start did not end";
    bool errorLine = false;
    // The text after the prefix differs from one failure to the next, so just the start of the
    // line is compared.
    for (const std::string& line : log.texts())
        if (line.rfind("ZelSdk.InitializeAsync NewSession Error: ", 0) == 0) errorLine = true;
    EXPECT_TRUE(errorLine);
    EXPECT_TRUE(log.contains("ZelSdk.InitializeAsync end"));
    EXPECT_FALSE(client()->ShouldExecute());
    // With ShouldExecute false this call must queue nothing, which the pending count shows before
    // another frame has run.
    Zelk::ANALYTICS_LevelStart(1);
    EXPECT_EQ(curl.pending(), 0u) << "a failed client sends nothing more";
    EXPECT_EQ(Zelk::REMOTECONFIG_Get<int>("ad_interval", 30), 30);
    for (int i = 0; i < 10; ++i) loop.runFrame();
    EXPECT_EQ(currentBuildIndex(), 1);
}

// The name of a case becomes the suffix of its test name, so it must be unique and hold letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Network, ZovuvododoFailureTest,
    ::testing::Values(
        Failure{"Refused", [](ZovuvododoServer&) { ZovuvododoServer::pointAt(closedPort()); }},
        Failure{"Status500",
                [](ZovuvododoServer& t) {
                    // The body is valid JSON, so the status alone has to make the session fail.
                    t.server->setReplyOverride([](const std::string&, const std::string&) {
                        return std::optional<backend::Reply>(backend::Reply{500, R"({"error":"boom"})"});
                    });
                }},
        Failure{"SlowPastTheTimeLimit",
                [](ZovuvododoServer& t) {
                    // The reply is held for 2 seconds against a limit of 0.3, so the client gives
                    // up first. The base destructor restores the limit.
                    ZovuvododoApi::TimeLimitSeconds = 0.3;
                    t.server->setReplyOverride([](const std::string&, const std::string&) {
                        std::this_thread::sleep_for(std::chrono::seconds(2));
                        return std::optional<backend::Reply>();
                    });
                }},
        Failure{"MalformedBody",
                [](ZovuvododoServer& t) {
                    t.server->setReplyOverride([](const std::string&, const std::string&) {
                        // Status 200 with a string that is not closed: the failure has to come
                        // from parsing.
                        return std::optional<backend::Reply>(backend::Reply{200, "{\"gaid\": \"half"});
                    });
                }},
        Failure{"TenMegabyteReply",
                [](ZovuvododoServer& t) {
                    t.server->setReplyOverride([](const std::string&, const std::string&) {
                        // 10 << 20 is 10,485,760 letters in well-formed JSON with status 200, so
                        // neither syntax nor status accounts for the expected error.
                        return std::optional<backend::Reply>(
                            backend::Reply{200, "{\"gaid\":\"" + std::string(10 << 20, 'a') + "\"}"});
                    });
                }}),
    [](const ::testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zelk::testing
