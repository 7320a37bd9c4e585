/*
 * Exercises the backend that runs inside the game's own process: the files it makes in its data
 * folder, the port it takes, the remote values its database starts with, and the settings under
 * which nothing is started. In these tests connect returns an empty string unless it refuses the
 * settings, and when there is a server to use it points the client's base URLs at it. Those URLs
 * are static, so the fixture puts a known address there and restores the old ones afterwards; a
 * test that still finds the known address knows the client was left alone.
 */
#include "apps/factory/embedded_backend.h"
#include "tests/support/test_folder.h"

#include "game/sdk/zovuvododo/zelk_zovuvododo.h"
#include "game/sdk/zovuvododo/zovuvododo_api.h"

#include "engine/log/log.h"
#include "engine/net/scripted_http_client.h"
#include "services/backend/self_signed_cert.h"
#include "services/backend_store/sqlite_store.h"

#include "engine/assets/assets_root.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class EmbeddedBackendTest : public ::testing::Test {
protected:
    EmbeddedBackendTest() {
        // Both addresses are saved before the next line overwrites them; the destructor puts them
        // back even when an assertion ends the test early.
        _saved = {zelk::ZovuvododoApi::BaseURLAPI, zelk::ZovuvododoApi::BaseURLEvent};
        zelk::ZovuvododoApi::BaseURLAPI = zelk::ZovuvododoApi::BaseURLEvent = "https://unchanged.example:8443";
        dir = uniqueTestFolder("embedded-backend");
    }
    ~EmbeddedBackendTest() override {
        zelk::ZovuvododoApi::BaseURLAPI = _saved.first;
        zelk::ZovuvododoApi::BaseURLEvent = _saved.second;
    }

    services::ServiceSettings settings(std::vector<services::SettingOverride> values) {
        std::string error;
        // Refused values fail the test through the EXPECT, and the declared defaults are returned
        // so that the caller still has settings to go on with. An ASSERT cannot be used here
        // because the function returns a value.
        auto loaded = services::ServiceSettings::fromValues(backend_settings::declaredSettings(), values, error);
        EXPECT_TRUE(loaded) << error;
        return loaded.value_or(services::ServiceSettings(backend_settings::declaredSettings()));
    }

    engine::LogCapture log;
    engine::ScriptedHttpClient net;
    std::filesystem::path dir;

private:
    std::pair<std::string, std::string> _saved;
};

TEST_F(EmbeddedBackendTest, AFreshDataFolderGetsADatabaseAndACertificateWhoseKeyOnlyItsOwnerReads) {
    EmbeddedBackend backend;
    // Port 0 lets the system pick a free port, so tests running side by side do not collide.
    ASSERT_EQ(backend.connect(settings({{"backend.port", "0"}}), dir, false, net), "");
    EXPECT_TRUE(std::filesystem::exists(dir / "backend.sqlite3"));
    struct stat info {};
    ASSERT_EQ(::stat((dir / "backend-key.pem").c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permissions; 0600 is read and write for the
    // owner and nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    auto left = backend::certificateSecondsLeft((dir / "backend-cert.pem").string());
    ASSERT_TRUE(left);
    EXPECT_GT(*left, 396LL * 86400);
    EXPECT_TRUE(zelk::ZovuvododoApi::BaseURLAPI.starts_with("https://127.0.0.1:")) << zelk::ZovuvododoApi::BaseURLAPI;
    EXPECT_EQ(zelk::ZovuvododoApi::BaseURLEvent, zelk::ZovuvododoApi::BaseURLAPI);
}

TEST_F(EmbeddedBackendTest, ACertificateCloseToItsEndIsMadeAgainAndAGoodOneIsKept) {
    // The result tests as true on failure, hence ASSERT_FALSE. With this pair on disk the first
    // connect finds a certificate and has to judge it, where an empty folder would simply get a
    // new one.
    ASSERT_FALSE(backend::makeSelfSignedCertificate((dir / "backend-cert.pem").string(),
                                                    (dir / "backend-key.pem").string(), 10));
    {
        // The block ends the first backend before the certificate is read and before a second
        // backend opens the same folder.
        EmbeddedBackend backend;
        ASSERT_EQ(backend.connect(settings({{"backend.port", "0"}}), dir, false, net), "");
    }
    EXPECT_GT(*backend::certificateSecondsLeft((dir / "backend-cert.pem").string()), 300LL * 86400);
    const std::string kept = readAll(dir / "backend-cert.pem");
    {
        EmbeddedBackend backend;
        ASSERT_EQ(backend.connect(settings({{"backend.port", "0"}}), dir, false, net), "");
    }
    // Comparing the whole text also catches a certificate made again with the same time left.
    EXPECT_EQ(readAll(dir / "backend-cert.pem"), kept);
}

TEST_F(EmbeddedBackendTest, ATakenPortGivesWayToAFreeOne) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in the zeroed address is 0, so the system chooses one; getsockname below reads back
    // which, in network byte order.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(fd, 1), 0);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string taken = std::to_string(ntohs(address.sin_port));
    {
        EmbeddedBackend backend;
        ASSERT_EQ(backend.connect(settings({{"backend.port", taken}}), dir, false, net), "");
        EXPECT_TRUE(zelk::ZovuvododoApi::BaseURLAPI.starts_with("https://127.0.0.1:"));
        // The colon makes the comparison cover the whole port number: with 8080 taken, a server on
        // 18080 must not count as a match.
        EXPECT_FALSE(zelk::ZovuvododoApi::BaseURLAPI.ends_with(":" + taken)) << zelk::ZovuvododoApi::BaseURLAPI;
    }
    ::close(fd);
}

TEST_F(EmbeddedBackendTest, ASeparateServerOrNoneStartsNothingHere) {
    const std::string ca = (dir / "ca.pem").string();
    // A real file, because a CA path that does not exist is refused, as the second row shows.
    ASSERT_FALSE(backend::makeSelfSignedCertificate(ca, (dir / "ca-key.pem").string(), 5));
    struct Case {
        std::vector<services::SettingOverride> values;
        bool editorPlay;
        std::string error;
        std::string url;  // where the client points afterwards
    };
    // Only the first row moves the client to another server. The next two are refused with a
    // message, and the last two succeed without a server: one is switched off, the other is editor
    // play.
    const Case cases[] = {
        {{{"backend.url", "https://backend.test:9443"}, {"backend.ca", ca}}, false, "", "https://backend.test:9443"},
        {{{"backend.url", "https://backend.test:9443"}, {"backend.ca", (dir / "none.pem").string()}}, false,
         "the backend's CA file " + (dir / "none.pem").string() + " does not exist", "https://unchanged.example:8443"},
        {{{"backend.ca", ca}}, false, "--backend-ca needs --backend", "https://unchanged.example:8443"},
        {{{"backend.off", "true"}}, false, "", "https://unchanged.example:8443"},
        {{}, true, "", "https://unchanged.example:8443"},
    };
    for (const Case& c : cases) {
        // The first row leaves its own address behind, so each row starts from the known one.
        zelk::ZovuvododoApi::BaseURLAPI = "https://unchanged.example:8443";
        EmbeddedBackend backend;
        EXPECT_EQ(backend.connect(settings(c.values), dir, c.editorPlay, net), c.error);
        EXPECT_EQ(zelk::ZovuvododoApi::BaseURLAPI, c.url);
        // The embedded backend makes its database when it starts, so no file means no server ran
        // here.
        EXPECT_FALSE(std::filesystem::exists(dir / "backend.sqlite3"));
    }
    // This is set on the class, which the fixture does not restore; cleared here so that the row
    // with backend.off does not reach later tests.
    zelk::ZelkZovuvododo::SwitchOffForRun(false);
}

// What the database in `dir` holds as remote configuration, key -> value as JSON text.
std::map<std::string, std::string> remoteConfigIn(const std::filesystem::path& dir) {
    std::string error;
    auto store = backend::openSqliteStore((dir / "backend.sqlite3").string(), error);
    EXPECT_TRUE(store) << error;
    // An empty map is returned after a failure too, but the EXPECT above has failed the test by
    // then.
    if (!store) return {};
    auto held = store->remoteConfig(error);
    EXPECT_TRUE(held) << error;
    return held.value_or(std::map<std::string, std::string>{});
}

TEST_F(EmbeddedBackendTest, AFreshDatabaseServesTheShippedRemoteValuesAndKeepsAnOperatorsEdits) {
    {
        std::string error;
        auto store = backend::openSqliteStore((dir / "backend.sqlite3").string(), error);
        ASSERT_TRUE(store) << error;
        ASSERT_FALSE(store->setRemoteConfig("InterDelay", "45"));
        // Values are held as JSON text, so a string carries its own quotes while 45 above stands
        // bare.
        ASSERT_FALSE(store->setRemoteConfig("OperatorOnly", "\"kept\""));
    }
    // Two starts on the same folder: the second would show whether values are written over again
    // once the database exists.
    for (int run = 0; run < 2; ++run) {
        EmbeddedBackend backend;
        ASSERT_EQ(backend.connect(settings({{"backend.port", "0"}}), dir, false, net), "");
    }
    // InterDelay keeps the 45 written before the first start and OperatorOnly is still there; the
    // other six come from the shipped values.
    const std::map<std::string, std::string> expected = {
        {"CashRewardedDelay", "60"},         {"CashRewardedInvestorFactor", "72"},
        {"CashRewardedOfferDuration", "25"}, {"CashRewardedStartDelay", "120"},
        {"InterDelay", "45"},                {"InterStartDelay", "100"},
        {"OperatorOnly", "\"kept\""},        {"WorkerRewardedStartDelay", "120"}};
    EXPECT_EQ(remoteConfigIn(dir), expected);
}

TEST_F(EmbeddedBackendTest, AMissingOrBrokenSeedIsLoggedAndTheBackendStillStarts) {
    const std::filesystem::path assets = dir / "assets";
    std::filesystem::create_directories(assets / "backend");
    for (const char* seed : {"", "[1, 2", "[1, 2]"}) {
        SCOPED_TRACE(seed);
        std::filesystem::remove(assets / "backend/remote_config.json");
        // The three passes cover a file that is absent, one cut off in mid-array, and one that is
        // valid JSON but an array instead of an object. The temporary stream closes at the end of
        // the statement, so the text is on disk before the backend reads it.
        if (*seed) std::ofstream(assets / "backend/remote_config.json") << seed;
        engine::setAssetsRoot(assets);
        // Cleared in each pass so that the count below is that pass's single warning and not a
        // running total.
        log.clear();
        {
            EmbeddedBackend backend;
            EXPECT_EQ(backend.connect(settings({{"backend.port", "0"}}), dir, false, net), "");
        }
        engine::setAssetsRoot({});
        EXPECT_EQ(log.countAtLevel(engine::LogLevel::Warning), 1) << ::testing::PrintToString(log.texts());
        // The passes share one database, so values taken from any bad seed would still be found
        // here.
        EXPECT_TRUE(remoteConfigIn(dir).empty());
    }
}

// The refusal comes while the settings are read, before anything tries to connect.
TEST(BackendSettings, TheAddressMustBeHttps) {
    std::string error;
    EXPECT_FALSE(services::ServiceSettings::fromValues(backend_settings::declaredSettings(),
                                                       {{"backend.url", "http://127.0.0.1:8443"}}, error));
    EXPECT_NE(error.find("must be an https:// address"), std::string::npos) << error;
}

}  // namespace
