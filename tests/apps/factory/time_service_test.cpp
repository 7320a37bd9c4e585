// The network time fetcher against the real backend server on 127.0.0.1: the host the settings
// choose, certificates checked, one request a run.
#include "apps/factory/embedded_backend.h"
#include "apps/factory/time_service.h"
#include "tests/support/test_folder.h"

#include "game/helpers/real_time_getter.h"
#include "game/sdk/zovuvododo/zovuvododo_api.h"

#include "engine/net/curl_http_client.h"
#include "engine/net/scripted_http_client.h"
#include "engine/object/world.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Joins the backend's and the time service's declarations, so that one settings object can carry
// values for both. When the values are refused, the reason goes to the caller's string if one is
// given, and the declared defaults come back.
services::ServiceSettings timeSettings(std::vector<services::SettingOverride> values, std::string* error = nullptr) {
    std::string problem;
    services::DeclaredSettings declaredSettings = backend_settings::declaredSettings();
    for (const services::DeclaredSetting& setting : time_settings::declaredSettings()) declaredSettings.push_back(setting);
    auto loaded = services::ServiceSettings::fromValues(declaredSettings, values, problem);
    if (error) *error = problem;
    return loaded.value_or(services::ServiceSettings(declaredSettings));
}

class TimeServiceTest : public ::testing::Test {
protected:
    TimeServiceTest() : _saved(zelk::ZovuvododoApi::BaseURLAPI) {
        dir = uniqueTestFolder("time-service");
        world.createScene("start");
    }
    ~TimeServiceTest() override {
        // The client installed by a test is a local of that test and is gone by now, so the
        // pointer is cleared before the world member is destroyed.
        engine::HttpClient::install(nullptr);
        game::RealTimeGetter::SetHost("");
        zelk::ZovuvododoApi::BaseURLAPI = zelk::ZovuvododoApi::BaseURLEvent = _saved;
    }

    // Hands replies over until the getter's one request has ended (at most 20 s).
    static void waitForReply(engine::CurlHttpClient& net) {
        // Replies are delivered inside update, on this thread, so sleeping alone would never end
        // the wait.
        for (int i = 0; i < 2000 && net.pending() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            net.update();
        }
        net.update();
        // An ASSERT in a helper returns from the helper only; the calling test goes on to its own
        // checks.
        ASSERT_EQ(net.pending(), 0u) << "the time request did not end";
    }

    std::filesystem::path dir;
    engine::World world;

private:
    std::string _saved;
};

TEST_F(TimeServiceTest, InDeviceModeTheEmbeddedBackendAnswersWithTheTimeOfDayAndItIsAskedOnce) {
    engine::CurlHttpClient net;
    EmbeddedBackend backend;
    services::ServiceSettings settings = timeSettings({{"backend.port", "0"}});
    // The backend comes first: with port 0 its address is known only after connect, and the time
    // service needs that address.
    ASSERT_EQ(backend.connect(settings, dir, false, net), "");
    ASSERT_EQ(connectTimeService(settings, backend.url(), net), "");
    EXPECT_EQ("https://" + game::RealTimeGetter::Host(), backend.url());
    // Installed before the getter is first asked for, since its request goes out through the
    // installed client.
    engine::HttpClient::install(&net);

    game::RealTimeGetter& getter = *game::RealTimeGetter::Ins();
    waitForReply(net);
    ASSERT_TRUE(getter.isTimeLodaed);
    using namespace std::chrono;
    // The backend answers in UTC; its clock is this machine's.
    const auto now = local_seconds(duration_cast<seconds>(system_clock::now().time_since_epoch()));
    // Two minutes leave room for the request itself, while a time zone shift of an hour would
    // still fail.
    EXPECT_LT(abs(getter.GetCurrentDateTime() - now), minutes(2));
    EXPECT_EQ(game::RealTimeGetter::Ins(), &getter);
    EXPECT_EQ(net.pending(), 0u) << "asked once a run";
}

TEST_F(TimeServiceTest, AGivenHostIsTrustedOnlyThroughItsCaFile) {
    EmbeddedBackend backend;
    engine::ScriptedHttpClient backendNet;
    ASSERT_EQ(backend.connect(timeSettings({{"backend.port", "0"}}), dir, false, backendNet), "");
    const std::string host = backend.url().substr(std::string("https://").size());
    const std::string cert = (dir / "backend-cert.pem").string();
    struct Case {
        std::vector<services::SettingOverride> values;
        bool loaded;
    };
    // The same server is asked twice. Its certificate is self-signed, so the first request fails
    // and no time is loaded; naming that certificate as the CA file lets the second through.
    for (const Case& c : {Case{{{"time.host", host}}, false}, Case{{{"time.host", host}, {"time.ca", cert}}, true}}) {
        // A client for each case, so that the CA file of one cannot help the other.
        engine::CurlHttpClient net;
        ASSERT_EQ(connectTimeService(timeSettings(c.values), "", net), "");
        EXPECT_EQ(game::RealTimeGetter::Host(), host);
        engine::HttpClient::install(&net);
        // A world for each case as well, so that the getter is a new one that has not asked yet.
        engine::World run;
        run.createScene("start");
        game::RealTimeGetter& getter = *game::RealTimeGetter::Ins();
        waitForReply(net);
        EXPECT_EQ(getter.isTimeLodaed, c.loaded) << c.values.size();
        // Cleared while the client still exists, since it goes out of scope at the end of this
        // pass.
        engine::HttpClient::install(nullptr);
    }
}

TEST_F(TimeServiceTest, WithoutABackendNothingIsAskedAndBadSettingsAreRefused) {
    engine::ScriptedHttpClient net;
    ASSERT_EQ(connectTimeService(timeSettings({}), "", net), "");
    // With neither a backend address nor a time.host value, the host stays empty.
    EXPECT_EQ(game::RealTimeGetter::Host(), "") << "editor play and --no-backend ask nothing";
    EXPECT_EQ(connectTimeService(timeSettings({{"time.ca", (dir / "ca.pem").string()}}), "", net),
              "--time-ca needs --time-host");
    EXPECT_EQ(connectTimeService(timeSettings({{"time.host", "time.test"}, {"time.ca", (dir / "none.pem").string()}}),
                                 "", net),
              "the time service's CA file " + (dir / "none.pem").string() + " does not exist");
    std::string error;
    // A host with a scheme and a path is refused while the settings are read, so only the reason
    // matters here.
    timeSettings({{"time.host", "https://time.test/api"}}, &error);
    EXPECT_NE(error, "");
}

}  // namespace
