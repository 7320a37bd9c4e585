// The client against a scripted network: what goes on the wire, byte for byte, and how
// answers are read.

#include "tests/game/sdk/zovuvododo/zovuvododo_fixture.h"

#include "engine/net/scripted_http_client.h"

#include <cmath>

namespace zelk::testing {
namespace {

// The default session answer. Its values come back in the log line and in the later requests, so
// changing one also affects expected texts and golden files.
constexpr const char* kSession = R"({"gaid":"GA","buid":"BU","deid":"DE","geid":"GE","seid":"SE","seno":7})";

engine::HttpReply ok(std::string body) { return {200, std::move(body), ""}; }

// Answers requests by the ending of their URL. The responder reads the reply members when a
// request arrives, not when it is installed, so a test can change them up to the moment it starts
// the SDK.
class ZovuvododoWire : public ZovuvododoFixture {
protected:
    ZovuvododoWire() : ZovuvododoFixture(net) {
        net.responder = [this](const engine::HttpRequest& request) -> std::optional<engine::HttpReply> {
            if (request.url.ends_with("/v1/newSession")) {
                // No reply leaves the request waiting until the test calls answerNext.
                if (holdSession) return std::nullopt;
                return ok(sessionReply);
            }
            if (request.url.ends_with("/v1/handleRemoteConfig")) return ok(remoteConfigReply);
            return ok("{}");
        };
        // Two different hosts, so the URL of a recorded request shows which base address it was
        // built from.
        ZovuvododoApi::BaseURLAPI = "https://api.test:8443";
        ZovuvododoApi::BaseURLEvent = "https://events.test:8443";
    }

    // Starts the SDK and runs it until the start scene is loaded.
    void startReady(std::optional<bool> consent = std::nullopt) {
        startWithClient(consent);
        // A failed ASSERT leaves this helper but not the calling test, whose later checks still
        // run.
        ASSERT_GT(runUntilStartScene(200), 0);
    }

    // Matches the end of the URL, so a route is found on either host. Sending order is kept: the
    // first entry is the oldest request, the last the newest.
    std::vector<engine::HttpRequest> sentTo(const std::string& route) const {
        std::vector<engine::HttpRequest> out;
        for (const auto& sent : net.sent())
            if (sent.request.url.ends_with(route)) out.push_back(sent.request);
        return out;
    }
    // Gives an empty string when nothing was sent to the route. Parsing that as JSON throws, so
    // such a test fails instead of passing unnoticed.
    std::string lastBodyTo(const std::string& route) const {
        auto requests = sentTo(route);
        return requests.empty() ? std::string() : requests.back().body;
    }

    engine::ScriptedHttpClient net;
    bool holdSession = false;
    std::string sessionReply = kSession;
    // The rc entries are an integer, a fraction, a null and a text, so one reply covers the kinds
    // that have to survive the trip.
    std::string remoteConfigReply =
        R"({"t":true,"exid":"ex-1","exidx":"2","rc":{"whole":5,"fraction":2.5,"nothing":null,"text":"hi"}})";
};

TEST_F(ZovuvododoWire, TheSessionRequestCarriesTheDeviceFactsInTheListedOrder) {
    startReady();
    auto sessions = sentTo("/v1/newSession");
    // One start must send one session request. The ASSERT also guards the index below.
    ASSERT_EQ(sessions.size(), 1u);
    const engine::HttpRequest& request = sessions[0];
    EXPECT_EQ(request.url, "https://api.test:8443/v1/newSession");
    EXPECT_EQ(request.method, engine::HttpMethod::Post);
    // Compared as a list, so the order of the headers counts as well as their content.
    EXPECT_EQ(request.headers, (std::vector<std::pair<std::string, std::string>>{
                                   {"Content-Type", "application/json"}, {"Accept", "application/json"}}));
    EXPECT_EQ(request.timeoutSeconds, 10);
    // Without a consent adapter there is no consent: tracking "true", no advertising id.
    EXPECT_EQ(request.body, golden("new_session_without_consent.json"));
    EXPECT_TRUE(log.contains("ZelSdk.InitializeAsync NewSession GaID: GA , BuID: BU , DeID: DE , GeID: GE , "
                             "SeID: SE , SeNo: 7"));
    EXPECT_TRUE(log.contains("ZelSdk.InitializeAsync end"));
}

TEST_F(ZovuvododoWire, AdvertisingDataFollowsConsentAndTheLimitFlag) {
    // The test phone does not limit ad tracking, so consent is the one thing that differs from the
    // session test without a consent adapter.
    startReady(true);
    EXPECT_EQ(lastBodyTo("/v1/newSession"), golden("new_session_with_consent.json"));
}

TEST_F(ZovuvododoWire, ALimitedDeviceWithConsentSaysFalseAndSendsNoId) {
    // Changed before the start, because the device facts go into the session request that the
    // start sends.
    engine::Platform::current().device().limitAdTracking = true;
    startReady(true);
    auto body = nlohmann::json::parse(lastBodyTo("/v1/newSession"));
    // The flag travels as the text "false", not as a JSON boolean.
    EXPECT_EQ(body["advertising_tracking_enabled"], "false");
    EXPECT_TRUE(body["advertising_id"].is_null());
}

TEST_F(ZovuvododoWire, RemoteConfigurationIsFetchedWithTheSessionIdsAndReadBackWithItsKinds) {
    startReady();
    auto requests = sentTo("/v1/handleRemoteConfig");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].url, "https://api.test:8443/v1/handleRemoteConfig");
    EXPECT_EQ(requests[0].timeoutSeconds, 10);
    EXPECT_EQ(requests[0].body, golden("handle_remote_config.json"));
    EXPECT_TRUE(log.contains("ZelSdk.RefreshRemoteConfigs"));
    // The logged rc has its keys sorted, so fraction comes first although the reply lists whole
    // first.
    EXPECT_TRUE(log.contains("ZelSdk.RefreshRemoteConfigs success T: True , ExID: ex-1 , ExIDX: 2 , Rc: "
                             R"({"fraction":2.5,"nothing":null,"text":"hi","whole":5})"));

    // The default is a fraction and the answer an integer, so the kind comes from the reply and
    // not from the default.
    ZelkAny whole = Zelk::REMOTECONFIG_Get<ZelkAny>("whole", ZelkAny(1.5));
    EXPECT_TRUE(whole.is_number_integer());
    EXPECT_EQ(whole.get<int64_t>(), 5);
    EXPECT_EQ(Zelk::REMOTECONFIG_Get<int64_t>("whole", 9), 5);
    EXPECT_TRUE(Zelk::REMOTECONFIG_Get<ZelkAny>("fraction", ZelkAny(0)).is_number_float());
    // A null in the reply counts as a value that was found: the read gives null, not the default.
    // An absent key, as in the next check, gives the default.
    EXPECT_TRUE(Zelk::REMOTECONFIG_Get<ZelkAny>("nothing", ZelkAny("default")).is_null());
    EXPECT_EQ(Zelk::REMOTECONFIG_Get<int>("absent", 42), 42);
}

TEST_F(ZovuvododoWire, ASessionAnswerWithoutSenoSendsZeroLater) {
    // This answer has no seno. The client keeps 0 for it and sends it on as the text "0", though a
    // session answer carries it as a number.
    sessionReply = R"({"gaid":"GA","buid":"BU","deid":"DE","geid":"GE","seid":"SE"})";
    startReady();
    EXPECT_EQ(nlohmann::json::parse(lastBodyTo("/v1/handleRemoteConfig"))["seno"], "0");
}

TEST_F(ZovuvododoWire, EventsGoToTheEventHostWithTheirValuesKeepingTheirKinds) {
    startReady();
    Zelk::ANALYTICS_LevelStart(3);
    // The body can be read without running a frame, because the request is recorded during the
    // call itself.
    EXPECT_EQ(lastBodyTo("/v1/customEvent"), golden("custom_event_level_start.json"));
    auto events = sentTo("/v1/customEvent");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].url, "https://events.test:8443/v1/customEvent");
    // Events carry a limit of 0, unlike the session and configuration requests with their 10.
    EXPECT_EQ(events[0].timeoutSeconds, 0);

    // The expected text is compared with event_data as a string: the event's values are JSON
    // written inside a JSON string.
    struct Case {
        std::function<void()> send;
        const char* eventData;
    };
    // Single values are written as floats: level 2 becomes 2.0, and 0.1f stays 0.1 instead of the
    // 0.10000000149011612 that widening it to a double would print. An event without a value gives
    // an empty object.
    const Case cases[] = {
        {[] { Zelk::ANALYTICS_CustomEvent("half", 2.5f); }, R"({"value":2.5})"},
        {[] { Zelk::ANALYTICS_CustomEvent("none"); }, "{}"},
        {[] { Zelk::ANALYTICS_CustomEvent("tenth", 0.1f); }, R"({"value":0.1})"},
        {[] { Zelk::ANALYTICS_LevelComplete(2); }, R"({"value":2.0})"},
        {[] { Zelk::ANALYTICS_LevelFail(1); }, R"({"value":1.0})"},
        {[] {
             // A map keeps the order in which its keys were added and the kind of each value, so 4
             // stays an integer here while a lone level number becomes a float.
             ZelkParameters p;
             p["room"] = "Candy";
             p["level"] = 4;
             p["price"] = 12.5;
             p["first"] = true;
             Zelk::ANALYTICS_CustomEvent("map", p);
         },
         R"({"room":"Candy","level":4,"price":12.5,"first":true})"},
    };
    for (const Case& c : cases) {
        c.send();
        auto body = nlohmann::json::parse(lastBodyTo("/v1/customEvent"));
        EXPECT_EQ(body["event_data"], c.eventData);
    }
    EXPECT_EQ(nlohmann::json::parse(lastBodyTo("/v1/customEvent"))["event_name"], "map");
    // The success line is written when the reply is handled, which takes a frame; the line without
    // "success" belongs to the sending.
    loop.runFrame();
    EXPECT_TRUE(log.contains("ZelSdk.CustomEvent key: z_level_start , value: {\"value\":3.0}"));
    EXPECT_TRUE(log.contains("ZelSdk.CustomEvent success key: z_level_start , value: {\"value\":3.0}"));
}

TEST_F(ZovuvododoWire, AttributionFromTheTwoTrackersIsSentAsTheirMaps) {
    startReady();
    // The second argument is JSON text here, and its entries are sent as a map.
    Zelk::Instance()->Zovuvododo.ActionZovuvododoOnAttributionChangedAppsflyer(
        "conversion", R"({"af_status":"Non-organic","media_source":"test","is_first_launch":true,"cost":1.5})",
        "onConversionDataSuccess");
    EXPECT_EQ(lastBodyTo("/v1/handleAttribution"), golden("handle_attribution_appsflyer.json"));

    // This text is not JSON, so it is sent whole under "value", with the third argument under
    // "type".
    Zelk::Instance()->Zovuvododo.ActionZovuvododoOnAttributionChangedAppsflyer("conversion", "network unreachable",
                                                                    "onConversionDataFail");
    EXPECT_EQ(nlohmann::json::parse(lastBodyTo("/v1/handleAttribution"))["event_data"],
              R"({"value":"network unreachable","type":"onConversionDataFail"})");

    ZelkAdjustAttribution adjust;
    adjust.trackerToken = "abc123";
    adjust.trackerName = "Organic";
    adjust.network = "Organic";
    adjust.adid = "adid-1";
    adjust.costType = "CPI";
    adjust.costAmount = 0.25;
    adjust.costCurrency = "USD";
    Zelk::Instance()->Zovuvododo.ActionZovuvododoOnAttributionChangedAdjust(adjust);
    EXPECT_EQ(lastBodyTo("/v1/handleAttribution"), golden("handle_attribution_adjust.json"));
    // Index 0 is the first of the three attribution requests. Attribution goes to the API host,
    // not to the host that takes events.
    EXPECT_EQ(sentTo("/v1/handleAttribution")[0].url, "https://api.test:8443/v1/handleAttribution");
}

TEST_F(ZovuvododoWire, AdRevenueSendsItsKeysInOrderWithTheLaterLatencyOfANetwork) {
    startReady();
    ZelkAdRevenue r;
    r.platform = "MAX";
    r.adType = "REWARDED";
    r.adUnitId = "unit-r";
    r.placement = "double_income";
    r.revenue = 0.0125;
    r.precision = "exact";
    r.network = "AppLovin";
    r.networkPlacement = "np-1";
    r.dspName = "dsp";
    r.creativeId = "cr-9";
    r.waterfallName = "Default Waterfall";
    r.testName = "Control";
    r.latency = 412;
    // AppLovin is listed twice, with 120 and then 300, so the golden body fixes how a repeated
    // network is sent.
    r.latencyNetwork = {{"AppLovin", 120}, {"Unity Ads", 90}, {"AppLovin", 300}};
    Zelk::Instance()->Zovuvododo.ActionZovuvododoOnAdRevenueEarnedMax(r);
    EXPECT_EQ(lastBodyTo("/v1/customEvent"), golden("custom_event_ad_revenue_max.json"));

    r.platform = "ironSource";
    // Emptied texts must arrive as null, not as empty strings, as the expected body below shows
    // for dspName and creativeId.
    r.dspName.clear();
    r.creativeId.clear();
    Zelk::Instance()->Zovuvododo.ActionZovuvododoOnAdRevenueEarnedIronsource(r);
    auto body = nlohmann::json::parse(lastBodyTo("/v1/customEvent"));
    EXPECT_EQ(body["event_name"], "z_ad_revenue_ironsource");
    // The record still holds the waterfall, test and latency values from the first call, but this
    // event leaves them out.
    EXPECT_EQ(body["event_data"], R"({"platform":"ironSource","adType":"REWARDED","adUnitId":"unit-r",)"
                                  R"("placement":"double_income","revenue":0.0125,"precision":"exact",)"
                                  R"("network":"AppLovin","networkPlacement":"np-1","dspName":null,"creativeId":null})");
}

TEST_F(ZovuvododoWire, AnEventBeforeTheSessionAnswerIsDroppedNotDelayed) {
    // Keeps the session unanswered, so that the first event falls between the request and its
    // answer.
    holdSession = true;
    startWithClient();
    for (int i = 0; i < 5; ++i) loop.runFrame();
    ASSERT_EQ(sentTo("/v1/newSession").size(), 1u);
    Zelk::ANALYTICS_CustomEvent("early", 1.f);
    // Answers the held request by hand. The configuration request that follows is answered by the
    // responder again, so the start can finish.
    ASSERT_TRUE(net.answerNext(ok(kSession)));
    ASSERT_GT(runUntilStartScene(200), 0);
    Zelk::ANALYTICS_CustomEvent("late", 1.f);
    auto events = sentTo("/v1/customEvent");
    // One event in total: the early one was not stored and sent after the session opened.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(events[0].body)["event_name"], "late");
}

TEST_F(ZovuvododoWire, AFailedSessionLeavesTheClientSilentForTheRun) {
    // The status is still 200, so the failure comes from reading the body. startReady must succeed
    // all the same, because a failed session does not stop the start scene from loading.
    sessionReply = "not json";
    startReady();
    EXPECT_TRUE(log.contains("ZelSdk.InitializeAsync NewSession Error: the reply is not a JSON object"));
    EXPECT_TRUE(log.contains("the reply is not a JSON object"));
    Zelk::ANALYTICS_LevelStart(1);
    // The configuration request needs the ids of a session, so without one it is not sent and
    // reads fall back to their defaults.
    EXPECT_TRUE(sentTo("/v1/handleRemoteConfig").empty());
    EXPECT_TRUE(sentTo("/v1/customEvent").empty());
    EXPECT_EQ(Zelk::REMOTECONFIG_Get<int>("whole", 3), 3);
}

TEST_F(ZovuvododoWire, WithTheSwitchOffNothingIsSentAndReadsAnswerDefaults) {
    // The fixture's constructor switches the client on, so this has to come before the start.
    config->set_zovuvododo_isEnabled(false);
    startReady();
    Zelk::ANALYTICS_LevelStart(1);
    EXPECT_TRUE(net.sent().empty());
    // The client leaves the hook slots empty when it is off. The read below then has nothing to
    // ask and answers its default.
    EXPECT_FALSE(Zelk::Instance()->FunctionRemoteConfigsGet);
    EXPECT_TRUE(Zelk::Instance()->ActionsAnalyticsInitAsync.empty());
    EXPECT_EQ(Zelk::REMOTECONFIG_Get<int>("whole", 3), 3);
}

TEST_F(ZovuvododoWire, TheHookSlotsAreFilledInTheirOrderOnCreation) {
    startWithClient();
    // These lists can hold hooks of several adapters. With the client as the one adapter, a size
    // of 1 shows that it added itself once and not twice.
    EXPECT_EQ(Zelk::Instance()->ActionsAnalyticsInitAsync.size(), 1u);
    EXPECT_EQ(Zelk::Instance()->ActionsAnalyticsLevelStart.size(), 1u);
    EXPECT_EQ(Zelk::Instance()->ActionsAnalyticsLevelComplete.size(), 1u);
    EXPECT_EQ(Zelk::Instance()->ActionsAnalyticsLevelFail.size(), 1u);
    EXPECT_EQ(Zelk::Instance()->ActionsAnalyticsCustomEvent.size(), 1u);
    EXPECT_EQ(Zelk::Instance()->ActionsAnalyticsCustomEventDictionary.size(), 1u);
    EXPECT_TRUE(Zelk::Instance()->FunctionRemoteConfigsRefresh);
    EXPECT_TRUE(Zelk::Instance()->FunctionRemoteConfigsGet);
    EXPECT_TRUE(Zelk::Instance()->Zovuvododo.ActionZovuvododoOnAttributionChangedAdjust);
    EXPECT_TRUE(Zelk::Instance()->Zovuvododo.ActionZovuvododoOnAttributionChangedAppsflyer);
    EXPECT_TRUE(Zelk::Instance()->Zovuvododo.ActionZovuvododoOnAdRevenueEarnedIronsource);
    EXPECT_TRUE(Zelk::Instance()->Zovuvododo.ActionZovuvododoOnAdRevenueEarnedMax);
    EXPECT_EQ(client()->DpsTemplateIdOrName(), "Zovuvododo");
}

TEST(ZovuvododoResponses, MissingKeysLeaveEmptyValuesAndOtherKindsAreIgnored) {
    ZovuvododoResponseNewSession session;
    // seno is the text "3" here, not a number, so it is ignored and SeNo stays 0 rather than being
    // converted. The unknown key does no harm.
    session.Decode(ZelkAny::parse(R"({"gaid":"G","seno":"3","extra":1})"));
    EXPECT_EQ(session.GaID, "G");
    EXPECT_EQ(session.BuID, "");
    EXPECT_EQ(session.SeNo, 0);
    ZovuvododoResponseHandleRemoteConfig config;
    // 9007199254740993 is 2^53 + 1, which a double cannot hold: a detour through one would give
    // ...992. The text "yes" is not a boolean, so T stays false.
    config.Decode(ZelkAny::parse(R"({"t":"yes","rc":{"big":9007199254740993,"list":[1,"a"],"obj":{"k":false}}})"));
    EXPECT_FALSE(config.T);
    EXPECT_EQ(config.ExID, "");
    ASSERT_EQ(config.Rc.size(), 3u);
    EXPECT_EQ(config.Rc["big"].get<uint64_t>(), 9007199254740993u);
    EXPECT_EQ(config.Rc["list"].dump(), R"([1,"a"])");
    EXPECT_EQ(config.Rc["obj"].dump(), R"({"k":false})");
}

}  // namespace
}  // namespace zelk::testing
