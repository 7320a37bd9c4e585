/*
 * Checks the backend's request handler by calling it directly with route and body text, with no
 * network between. Most tests run it on a real SQLite store in memory and with a fixed clock, so
 * that stored days and the world time are predictable; they open a session first where a request
 * needs its identifiers. Results are read from the reply, from the store's statistics and from the
 * captured log. The last test swaps in a store that fails, to see storage errors become replies.
 */
#include "services/backend/backend_handler.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "services/backend/backend_routes.h"
#include "services/backend_store/sqlite_store.h"

namespace {

using namespace backend;
using nlohmann::json;

const auto kNoon = std::chrono::system_clock::time_point(std::chrono::seconds(1798200000));  // 2026-12-25 12:00 UTC

class BackendHandlerTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // ":memory:" gives SQLite a private database that vanishes with its connection, so every
        // test starts with no sessions, events or configuration.
        store = openSqliteStore(":memory:", error);
        ASSERT_NE(store, nullptr) << error;
        // The handler works on the store by reference and asks the lambda for the time, so the day
        // of an event does not depend on when the test runs.
        handler = std::make_unique<BackendHandler>(*store, [] { return kNoon; });
    }

    // Opens a session for the same phone on each call, so a second call in one test is a second
    // session of a known device. The null advertising id is accepted, and `event_data` is a string
    // that holds JSON, not a nested object.
    json session() {
        Reply reply = handler->post(kRouteNewSession,
                                    R"({"event_data":"{}","game_id":"candy","device_unique_identifier":"phone",)"
                                    R"("advertising_id":null,"build_version":"0.1.0"})");
        EXPECT_EQ(reply.status, 200) << reply.body;
        return json::parse(reply.body);
    }

    // Declared first, so it already captures when SetUp opens the store and is still there when
    // handler and store are destroyed. The handler comes last, as it refers to the store.
    engine::LogCapture log;
    std::unique_ptr<BackendStore> store;
    std::unique_ptr<BackendHandler> handler;
};

TEST_F(BackendHandlerTest, ANewSessionAnswersTheSixIdentifiersWithSenoAsANumber) {
    json first = session();
    for (const char* key : {"gaid", "buid", "deid", "geid", "seid"}) {
        // On a missing key operator[] adds a null, which fails here with the key's name. The
        // ASSERT also stops the test before get<std::string>() could throw on another type.
        ASSERT_TRUE(first[key].is_string()) << key;
        EXPECT_EQ(first[key].get<std::string>().size(), 32u) << key;
    }
    EXPECT_EQ(first["seno"], 1);
    // The number counts up from one session of this device to the next.
    EXPECT_EQ(session()["seno"], 2);
}

TEST_F(BackendHandlerTest, TheLogNamesSessionsWithoutTheirFullIdentifiersOrTheAdvertisingId) {
    Reply reply = handler->post(kRouteNewSession, R"({"game_id":"candy","device_unique_identifier":"phone",)"
                                                  R"("advertising_id":"38400000-8cf0-11bd-b23e-10b96e40000d"})");
    ASSERT_EQ(reply.status, 200);
    json ids = json::parse(reply.body);
    // Without any line in the log the loop below would pass while checking nothing.
    ASSERT_FALSE(log.texts().empty());
    for (const std::string& line : log.texts()) {
        // Looks for the first block of the advertising id alone, so a shortened form of it fails
        // too. The session's identifiers are searched for in full, so a line may hold a part of
        // them.
        EXPECT_EQ(line.find("38400000"), std::string::npos) << line;
        for (const char* key : {"gaid", "deid", "seid"})
            EXPECT_EQ(line.find(ids[key].get<std::string>()), std::string::npos) << line;
    }
}

TEST_F(BackendHandlerTest, EventsOfAKnownSessionAreStoredAndOthersRefused) {
    json ids = session();
    const std::string gaid = ids["gaid"], seid = ids["seid"];
    json body = {{"gaid", gaid}, {"seid", seid}, {"event_name", "z_level_start"}, {"event_data", "{\"value\":3.0}"}};
    EXPECT_EQ(handler->post(kRouteCustomEvent, body.dump()).status, 200);
    // Only the session id changes and the body stays well formed, so the answer is 403 for an
    // unknown session and not 400 for a bad body.
    body["seid"] = "not-a-session";
    Reply refused = handler->post(kRouteCustomEvent, body.dump());
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(json::parse(refused.body)["error"], "unknown session");

    json attribution = {{"gaid", gaid}, {"buid", ids["buid"]}, {"deid", ids["deid"]}, {"seid", seid},
                        {"event_data", R"({"value":{"af_status":"Organic"},"type":"onConversionDataSuccess"})"}};
    EXPECT_EQ(handler->post(kRouteHandleAttribution, attribution.dump()).status, 200);

    std::string error;
    auto stats = store->stats(error);
    ASSERT_TRUE(stats) << error;
    // One name with the refused event left out. The attribution has a counter of its own and does
    // not appear among the events.
    ASSERT_EQ(stats->eventsPerName.size(), 1u);
    EXPECT_EQ(stats->eventsPerName[0].name, "z_level_start");
    EXPECT_EQ(stats->attributions, 1);
    ASSERT_EQ(stats->eventsPerDay.size(), 1u);
    // Here `name` holds the day, taken in UTC from the handler's fixed clock.
    EXPECT_EQ(stats->eventsPerDay[0].name, "2026-12-25");
}

TEST_F(BackendHandlerTest, BadBodiesAnswer400WithTheReason) {
    // A real session, so that its identifiers are valid and each case fails for the one field it
    // gets wrong.
    json ids = session();
    const std::string gaid = ids["gaid"], seid = ids["seid"];
    struct Case {
        const char* route;
        std::string body;
        const char* reason;
    };
    // The reasons tell three faults of a field apart: absent, of the wrong type, and text that
    // does not hold a JSON object. A null passes the type check but counts as missing where a
    // value is required, as the device identifier shows; "3" is valid JSON but no object.
    const Case cases[] = {
        {kRouteCustomEvent, "{\"gaid\":", "malformed JSON"},
        {kRouteCustomEvent, "", "malformed JSON"},
        {kRouteCustomEvent, "[1,2]", "the body is not a JSON object"},
        {kRouteCustomEvent, json{{"gaid", gaid}, {"seid", seid}, {"event_name", 5}, {"event_data", "{}"}}.dump(),
         "\"event_name\" is neither a string nor null"},
        {kRouteCustomEvent, json{{"gaid", gaid}, {"seid", seid}, {"event_data", "{}"}}.dump(),
         "\"event_name\" is missing"},
        {kRouteCustomEvent, json{{"gaid", gaid}, {"seid", seid}, {"event_name", "e"}, {"event_data", "{oops"}}.dump(),
         "\"event_data\" is not the text of a JSON object"},
        {kRouteCustomEvent, json{{"gaid", gaid}, {"seid", seid}, {"event_name", "e"}, {"event_data", "3"}}.dump(),
         "\"event_data\" is not the text of a JSON object"},
        {kRouteHandleAttribution, json{{"gaid", gaid}, {"seid", seid}}.dump(), "\"event_data\" is missing"},
        {kRouteNewSession, json{{"game_id", "candy"}, {"device_unique_identifier", nullptr}}.dump(),
         "\"device_unique_identifier\" is missing"},
        {kRouteHandleRemoteConfig, "{\"seno\":1}", "\"seno\" is neither a string nor null"},
    };
    for (const Case& c : cases) {
        Reply reply = handler->post(c.route, c.body);
        EXPECT_EQ(reply.status, 400) << c.route << " " << c.body;
        EXPECT_EQ(json::parse(reply.body)["error"], c.reason) << c.route << " " << c.body;
    }
    std::string error;
    // No rejected body may leave an event behind.
    EXPECT_TRUE(store->stats(error)->eventsPerName.empty());
}

TEST_F(BackendHandlerTest, UnknownRoutesAnswer404) {
    Reply reply = handler->post("/v1/dropTables", "{}");
    EXPECT_EQ(reply.status, 404);
    // Even an unknown route is answered with a JSON body, so a client can parse each error the
    // same way.
    EXPECT_TRUE(json::parse(reply.body).contains("error"));
}

TEST_F(BackendHandlerTest, RemoteConfigurationValuesKeepTheirJsonKinds) {
    // setRemoteConfig returns an error that is empty on success, so ASSERT_FALSE here means that
    // the value was stored.
    ASSERT_FALSE(store->setRemoteConfig("whole", "5"));
    // This is 2^53 + 1, the first whole number a double cannot hold: read as a double it would
    // come back as 9007199254740992.
    ASSERT_FALSE(store->setRemoteConfig("big", "9007199254740993"));
    ASSERT_FALSE(store->setRemoteConfig("fraction", "2.5"));
    ASSERT_FALSE(store->setRemoteConfig("nothing", "null"));
    ASSERT_FALSE(store->setRemoteConfig("nested", R"({"a":[1,"b"]})"));
    // The store takes this text as it is. It is parsed only when a reply is built, where the bad
    // value is dropped and logged and the others still go out.
    ASSERT_FALSE(store->setRemoteConfig("broken", "{not json"));
    // No session was opened in this test: the configuration is given out without checking that "g"
    // is known.
    Reply reply = handler->post(kRouteHandleRemoteConfig, R"({"gaid":"g","seno":"1"})");
    ASSERT_EQ(reply.status, 200);
    // Compares the whole text, not parsed JSON, so that 5 turning into 5.0 or "5" is noticed. The
    // keys are in alphabetical order because nlohmann's default object sorts them.
    EXPECT_EQ(reply.body, R"({"exid":"","exidx":"","rc":{"big":9007199254740993,"fraction":2.5,"nested":{"a":[1,"b"]},)"
                          R"("nothing":null,"whole":5},"t":false})");
    EXPECT_TRUE(log.contains("backend: remote configuration value of \"broken\" is not JSON; left out"));
}

TEST_F(BackendHandlerTest, WorldTimeAnswersTheUtcDateAndTimeFirst) {
    Reply reply = handler->worldTime();
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(json::parse(reply.body)["datetime"], "2026-12-25T12:00:00.000000+00:00");
}

// A store whose every write fails, as a full disk or a lost database would.
class BrokenStore final : public BackendStore {
public:
    std::optional<SessionIds> newSession(const NewSession&, std::string& error) override {
        error = "disk full";
        return std::nullopt;
    }
    EventWrite addEvent(const std::string&, const std::string&, const std::string&, const std::string&, std::int64_t,
                        std::string& error) override {
        error = "disk full";
        // Failed is a result apart from the one for an unknown session, which lets the handler
        // answer 500 here and not 403.
        return EventWrite::Failed;
    }
    EventWrite addAttribution(const SessionIds&, const std::string&, std::int64_t, std::string& error) override {
        error = "disk full";
        return EventWrite::Failed;
    }
    std::optional<std::map<std::string, std::string>> remoteConfig(std::string& error) override {
        error = "disk full";
        return std::nullopt;
    }
    StoreError setRemoteConfig(const std::string&, const std::string&) override { return "disk full"; }
    std::optional<BackendStats> stats(std::string&) override { return std::nullopt; }
    StoreError exportTable(ExportTable, const std::function<void(const std::vector<std::string>&)>&,
                           const std::function<void(const ExportRow&)>&) override {
        // Returns before either callback is called, so a caller gets no header and no rows along
        // with the error.
        return "disk full";
    }
    std::optional<std::int64_t> pruneBefore(std::int64_t, std::string&) override { return std::nullopt; }
    std::optional<std::int64_t> pruneToNewest(std::int64_t, std::string&) override { return std::nullopt; }
};

TEST(BackendHandler, AStoreThatFailsAnswers500AndLogsWhy) {
    engine::LogCapture log;
    BrokenStore broken;
    BackendHandler handler(broken);
    // Each body is complete and well formed, since a bad one would be answered with 400 before the
    // store is asked.
    const std::pair<const char*, const char*> requests[] = {
        {kRouteNewSession, R"({"game_id":"candy","device_unique_identifier":"phone"})"},
        {kRouteHandleRemoteConfig, "{}"},
        {kRouteHandleAttribution, R"({"gaid":"g","seid":"s","event_data":"{}"})"},
        {kRouteCustomEvent, R"({"gaid":"g","seid":"s","event_name":"e","event_data":"{}"})"},
    };
    for (const auto& [route, body] : requests) {
        Reply reply = handler.post(route, body);
        EXPECT_EQ(reply.status, 500) << route;
        // The client gets a general text, while the store's own "disk full" does not appear in the
        // error field.
        EXPECT_EQ(json::parse(reply.body)["error"], "storage failed") << route;
    }
    // One error line for each of the four requests: none fails silently and none is logged twice
    // at this level.
    EXPECT_EQ(log.countAtLevel(engine::LogLevel::Error), 4);
}

}  // namespace
