// The four service adapters started by the facade as the SDK scene creates them, with the
// services' recording stand-ins current; what each service received is read back from the
// stand-ins' files in the data folder.

#include "game/sdk/appsflyer/zelk_appsflyer.h"
#include "game/sdk/facebook/zelk_facebook_sdk.h"
#include "game/sdk/firebase/zelk_firebase.h"
#include "game/sdk/game_analytics/zelk_game_analytics.h"
#include "services/appsflyer/appsflyer_stand_in.h"
#include "services/facebook/facebook_stand_in.h"
#include "services/firebase/firebase_stand_in.h"
#include "services/analytics/analytics_stand_in.h"

#include "tests/game/sdk/sdk_fixture.h"
#include "tests/support/test_folder.h"

#include "engine/object/world.h"

#include <array>
#include <fstream>
#include <set>

namespace zelk {
namespace {

using Json = nlohmann::json;

// Handed out by the consent hook in start(); finding it in a service's records shows that the id
// travelled through that hook.
constexpr const char* kUserId = "user-42";

// Adds the real adapter component, which registers its own hooks, where testing::adapter() runs a
// callback in its place.
template <class T>
ZelkAdapterObject adapterOf(const char* name) {
    return {name, [](engine::GameObject& o) { o.addComponent<T>(); }};
}

// What the user answered. An id missing from the set counts as refused, so a default-built value
// refuses everything without a CCPA opt-out.
struct Privacy {
    std::set<std::string> consented;
    bool ccpaOptOut = false;
};

class ServiceAdapters : public testing::SdkFixture {
protected:
    explicit ServiceAdapters(bool editorPlay = false)
        : SdkFixture(editorPlay), dataDir(uniqueTestFolder("service-adapters")), gameAnalytics(dataDir),
          firebase(dataDir), appsFlyer(dataDir), facebook(dataDir) {
        services::AnalyticsService::setCurrent(&gameAnalytics);
        services::FirebaseService::setCurrent(&firebase);
        services::AppsFlyerService::setCurrent(&appsFlyer);
        services::FacebookService::setCurrent(&facebook);
        loop.addSystem(engine::FramePhase::Update, "stand-ins", [this] {
            firebase.update();
            appsFlyer.update();
            facebook.update();
        });
        // Set on the shared config object before the SDK scene is built, so a test can still
        // override it ahead of start().
        config->set_appsflyer_devKey("dev-key-1");
        config->set_appsflyer_getConversionData(true);
    }
    ~ServiceAdapters() override {
        services::AnalyticsService::setCurrent(nullptr);
        services::FirebaseService::setCurrent(nullptr);
        services::AppsFlyerService::setCurrent(nullptr);
        services::FacebookService::setCurrent(nullptr);
    }

    // Starts the SDK with a consent stand-in answering `privacy`, a backend-client stand-in
    // catching attributions, and the four adapters; runs until the game's first scene loads.
    void start(Privacy privacy) {
        startSdk({testing::adapter("Consent",
                                   [privacy](testing::HookRegistrar&) {
                                       // The facade is itself the hook table, and it has to exist
                                       // by the time the adapter objects are created.
                                       ZelkHooks& hooks = *Zelk::Instance();
                                       hooks.FuncPrivacyGetUserId = [] { return std::string(kUserId); };
                                       // Captures the answers by value, because the hook stays in
                                       // the facade and can be called after start() has returned.
                                       hooks.FuncPrivacyGetConsentByDpsTemplateIdOrName =
                                           [privacy](const std::string& id) { return privacy.consented.count(id) > 0; };
                                       hooks.FuncPrivacyGetCcpaFlag = [privacy] { return privacy.ccpaOptOut; };
                                   }),
                  testing::adapter("Backend",
                                   [this](testing::HookRegistrar&) {
                                       Zelk::Instance()->Zovuvododo.ActionZovuvododoOnAttributionChangedAppsflyer =
                                           [this](const std::string& key, const std::string& value,
                                                  const std::string& type) {
                                               attributions.push_back({key, value, type});
                                           };
                                   }),
                  adapterOf<ZelkGameAnalytics>("ZelkGameAnalytics"), adapterOf<ZelkFirebase>("ZelkFirebase"),
                  adapterOf<ZelkAppsFlyer>("ZelkAppsFlyer"), adapterOf<ZelkFacebookSDK>("ZelkFacebookSDK")});
        // A failed ASSERT leaves start() but not the test that called it, so the caller's own
        // checks still run and may fail as a consequence.
        ASSERT_GT(runUntilStartScene(600), 0);
        for (int i = 0; i < 3; ++i) loop.runFrame();  // callbacks that come after the start
    }

    // An id that an adapter asks for and that is missing here would read as a refusal.
    static Privacy allConsented() { return {{"bQTbuxnTb", "uNl9XGnZC", "Gx9iMF__f", "ocv9HNX_g"}, false}; }

    // The lines a stand-in recorded, optionally only those of one call.
    std::vector<Json> recorded(const std::string& service, const std::string& call = {}) const {
        // The file holds one JSON object per line. If it does not exist the loop ends at once and
        // the result is empty, so a service that was never called looks the same as one without a
        // file.
        std::vector<Json> out;
        std::ifstream in(dataDir / "events" / (service + ".jsonl"));
        for (std::string line; std::getline(in, line);) {
            // Throws on a malformed line, which fails the test instead of skipping the record.
            Json value = Json::parse(line);
            if (call.empty() || value["call"] == call) out.push_back(value);
        }
        return out;
    }
    // Call names in the order they were recorded. Comparing the complete list checks the order and
    // also rules out extra calls.
    std::vector<std::string> calls(const std::string& service) const {
        std::vector<std::string> out;
        for (const Json& line : recorded(service)) out.push_back(line["call"]);
        return out;
    }

    std::filesystem::path dataDir;
    services::AnalyticsStandIn gameAnalytics;
    services::FirebaseStandIn firebase;
    services::AppsFlyerStandIn appsFlyer;
    services::FacebookStandIn facebook;
    std::vector<std::array<std::string, 3>> attributions;
};

TEST_F(ServiceAdapters, WithConsentEachServiceIsStartedForTheUser) {
    start(allConsented());

    // Submission and user id have to be in place before Initialize, which the order of this list
    // pins down.
    EXPECT_EQ(calls("gameanalytics"),
              (std::vector<std::string>{"SetEnabledEventSubmission", "SetCustomId", "Initialize"}));
    EXPECT_EQ(recorded("gameanalytics", "SetEnabledEventSubmission")[0]["enabled"], true);
    EXPECT_EQ(recorded("gameanalytics", "SetCustomId")[0]["id"], kUserId);

    EXPECT_EQ(calls("firebase"), (std::vector<std::string>{"CheckAndFixDependenciesAsync", "DependencyStatus",
                                                           "SetUserProperty", "SetAnalyticsCollectionEnabled",
                                                           "SetUserId"}));
    EXPECT_EQ(recorded("firebase", "SetUserProperty")[0]["value"], "YES");
    EXPECT_EQ(recorded("firebase", "SetAnalyticsCollectionEnabled")[0]["enabled"], true);
    EXPECT_TRUE(log.contains("ZelSdk.InitializeAsync end"));

    EXPECT_EQ(calls("appsflyer"),
              (std::vector<std::string>{"initSDK", "setIsDebug", "setCustomerUserId", "startAdRevenue",
                                        "setAdRevenueDebug", "startSDK"}));
    const Json init = recorded("appsflyer", "initSDK")[0];
    EXPECT_EQ(init["devKey"], "dev-key-1");
    EXPECT_EQ(init["appId"], "");
    // Follows the conversion-data switch that the fixture's constructor turned on.
    EXPECT_EQ(init["conversionReceiver"], true);
    EXPECT_EQ(recorded("appsflyer", "setCustomerUserId")[0]["id"], kUserId);

    // SetDataProcessingOptions is absent because there is no CCPA opt-out here; the
    // consentWithCcpaOptOut row covers it.
    EXPECT_EQ(calls("facebook"), (std::vector<std::string>{"Init", "InitComplete", "SetAutoLogAppEventsEnabled",
                                                           "SetAdvertiserIDCollectionEnabled", "ActivateApp"}));
    EXPECT_EQ(recorded("facebook", "SetAutoLogAppEventsEnabled")[0]["enabled"], true);
    EXPECT_EQ(recorded("facebook", "SetAdvertiserIDCollectionEnabled")[0]["enabled"], true);
}

// One row: the user's answers, then what each service is expected to be told. firebaseCollection
// also decides whether a SetUserId call is expected.
struct PrivacyCase {
    const char* name;
    Privacy privacy;
    bool gaSubmission, gaUserId, firebaseCollection;
    const char* firebaseProperty;
    bool appsFlyerUserId, appsFlyerAnonymised, facebookLdu, facebookTracking;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PrivacyCase. A failing row then prints its name instead of raw bytes.
void PrintTo(const PrivacyCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter to the normal fixture; gtest builds a new fixture, and so a new SDK start,
// for each row.
class PrivacyRules : public ServiceAdapters, public ::testing::WithParamInterface<PrivacyCase> {};

TEST_P(PrivacyRules, OfEachService) {
    const PrivacyCase& c = GetParam();
    start(c.privacy);
    EXPECT_EQ(recorded("gameanalytics", "SetEnabledEventSubmission")[0]["enabled"], c.gaSubmission);
    // A refusal is still sent as a submission call with false, but the user id must not be sent at
    // all: the noConsent row expects zero SetCustomId records, not an empty id.
    EXPECT_EQ(recorded("gameanalytics", "SetCustomId").size(), c.gaUserId ? 1u : 0u);
    EXPECT_EQ(recorded("firebase", "SetAnalyticsCollectionEnabled")[0]["enabled"], c.firebaseCollection);
    EXPECT_EQ(recorded("firebase", "SetUserProperty")[0]["value"], c.firebaseProperty);
    EXPECT_EQ(recorded("firebase", "SetUserId").size(), c.firebaseCollection ? 1u : 0u);
    EXPECT_EQ(recorded("appsflyer", "setCustomerUserId").size(), c.appsFlyerUserId ? 1u : 0u);
    EXPECT_EQ(recorded("appsflyer", "anonymizeUser").size(), c.appsFlyerAnonymised ? 1u : 0u);
    const auto ldu = recorded("facebook", "SetDataProcessingOptions");
    // Checked as an assertion because the record is indexed below.
    ASSERT_EQ(ldu.size(), c.facebookLdu ? 1u : 0u);
    if (c.facebookLdu) {
        // Compares the complete record, so an additional field would fail too. The inner braces
        // around "LDU" make an array with one text.
        EXPECT_EQ(ldu[0], (Json{{"call", "SetDataProcessingOptions"}, {"options", {"LDU"}}, {"country", 0}, {"state", 0}}));
    }
    EXPECT_EQ(recorded("facebook", "SetAdvertiserIDCollectionEnabled")[0]["enabled"], c.facebookTracking);
}

// The rows below are built outside the fixture, where the protected allConsented() cannot be
// reached. Both lists must hold the same ids.
const std::set<std::string> kAllConsents{"bQTbuxnTb", "uNl9XGnZC", "Gx9iMF__f", "ocv9HNX_g"};

// The last argument names the tests, as in ServiceAdapters/PrivacyRules.OfEachService/noConsent.
// gtest requires these names to be unique and made of letters, digits and underscores, which
// therefore holds for the first field of a row.
INSTANTIATE_TEST_SUITE_P(
    ServiceAdapters, PrivacyRules,
    ::testing::Values(PrivacyCase{"consent", {kAllConsents, false}, true, true, true, "YES", true, false, false, true},
                      PrivacyCase{"noConsent", {}, false, false, false, "NO", false, true, false, false},
                      // the CCPA opt-out overrides the consent of the analytics services and limits
                      // the social service's data use; attribution follows consent alone
                      PrivacyCase{"consentWithCcpaOptOut", {kAllConsents, true}, false, false, false, "NO", true,
                                  false, true, true}),
    [](const ::testing::TestParamInfo<PrivacyCase>& info) { return std::string(info.param.name); });

TEST_F(ServiceAdapters, GameEventsReachTheAnalyticsServicesInTheirOwnForms) {
    start(allConsented());

    Zelk::ANALYTICS_LevelStart(3);
    Zelk::ANALYTICS_LevelComplete(3);
    Zelk::ANALYTICS_LevelFail(4);
    // 2.5 is exact in float and in double, so the equality checks below need no tolerance; 2.1f
    // would not equal 2.1.
    Zelk::ANALYTICS_CustomEvent("cash earned:room-2", 2.5f);
    Zelk::ANALYTICS_CustomEvent("tutorial:done");
    // One value of each kind. The nested value and the null are expected to be dropped while the
    // other four still go out.
    ZelkParameters parameters;
    parameters["count"] = 7;
    parameters["price"] = 1.25;
    parameters["golden"] = true;
    parameters["room"] = "kitchen";
    parameters["nested"] = ZelkAny{{"a", 1}};
    parameters["nothing"] = nullptr;
    Zelk::ANALYTICS_CustomEvent("shop:buy", parameters);
    Zelk::ANALYTICS_CustomEvent("shop:empty", ZelkParameters{});

    const auto progression = recorded("gameanalytics", "NewProgressionEvent");
    ASSERT_EQ(progression.size(), 3u);
    EXPECT_EQ(progression[0]["status"], "Start");
    EXPECT_EQ(progression[1]["status"], "Complete");
    EXPECT_EQ(progression[2]["status"], "Fail");
    // The level number is sent as text, here and in the Firebase parameters.
    EXPECT_EQ(progression[2]["progression01"], "4");
    const auto design = recorded("gameanalytics", "NewDesignEvent");
    ASSERT_EQ(design.size(), 2u);  // the map event has no game-analytics form
    EXPECT_EQ(design[0]["eventId"], "cash earned:room-2");
    EXPECT_EQ(design[0]["value"], 2.5);
    EXPECT_EQ(design[1]["eventId"], "tutorial:done");
    // Without a value the field is left out, not sent as zero.
    EXPECT_FALSE(design[1].contains("value"));

    const auto events = recorded("firebase", "LogEvent");
    // Three level events, two custom events and shop:buy.
    ASSERT_EQ(events.size(), 6u);  // the empty map sends nothing
    std::vector<std::string> names;
    for (const Json& e : events) names.push_back(e["name"]);
    // Space, colon and hyphen become underscores, so "cash earned:room-2" turns into
    // "cash_earned_room_2", while the game-analytics event above keeps its id as given. A
    // completed level is logged as zelk_level_end; a failed one has its own name.
    EXPECT_EQ(names, (std::vector<std::string>{"zelk_level_start", "zelk_level_end", "zelk_level_fail",
                                               "cash_earned_room_2", "tutorial_done", "shop_buy"}));
    EXPECT_EQ(events[0]["parameters"], Json::parse(R"([{"name":"level","type":"string","value":"3"}])"));
    EXPECT_EQ(events[3]["parameters"], Json::parse(R"([{"name":"value","type":"double","value":2.5}])"));
    EXPECT_EQ(events[4]["parameters"][0]["value"], nullptr);  // NaN goes out unchanged (JSON has no NaN)
    // Arrays compare in order: the parameters come out as they were added, since sorting by name
    // would put golden before price. A flag is sent as the text "True".
    EXPECT_EQ(events[5]["parameters"], Json::parse(R"([{"name":"count","type":"long","value":7},
                                                       {"name":"price","type":"double","value":1.25},
                                                       {"name":"golden","type":"string","value":"True"},
                                                       {"name":"room","type":"string","value":"kitchen"}])"));
    EXPECT_TRUE(log.contains(
        R"(ZelSdk.CustomEvent key: shop_buy , dictionary: {"count":7,"price":1.25,"golden":"True","room":"kitchen"})"));
}

TEST_F(ServiceAdapters, EachAttributionCallbackReachesTheBackendClientsAttributionHook) {
    struct Case {
        const char* conversion;  // the service's conversion answer
        const char* appOpen;     // its app-open answer
        std::vector<std::array<std::string, 3>> attributions;
        std::vector<std::string> lines;
    };
    // Each row sets one of the two answers to "none", so a single attribution is expected.
    // Comparing the complete list shows that the other callback stayed silent. A success passes
    // its JSON on as text, a failure its error message.
    const Case cases[] = {
        {"success", "none",
         {{"z_attribution_onConversionDataSuccess", R"({"af_status":"Non-organic"})", "onConversionDataSuccess"}},
         {R"(ZelSdk.onConversionDataSuccess conversionData: {"af_status":"Non-organic"})"}},
        {"fail", "none", {{"z_attribution_onConversionDataFail", "timeout", "onConversionDataFail"}},
         {"ZelSdk.onConversionDataFail error: timeout"}},
        {"none", "success",
         {{"z_attribution_onAppOpenAttribution", R"({"link":"x://y"})", "onAppOpenAttribution"}},
         {R"(ZelSdk.onAppOpenAttribution attributionData: {"link":"x://y"})"}},
        {"none", "fail", {{"z_attribution_onAppOpenAttributionFailure", "timeout", "onAppOpenAttributionFailure"}},
         {"ZelSdk.onAppOpenAttributionFailure error: timeout"}},
    };
    // Keeps the conversion answer silent during the start, so that the callbacks under test come
    // from the restarts in the loop.
    appsFlyer.setConversionAnswer("none", "");
    start(allConsented());
    // Each case starts the attribution service again, as the facade's attribution stage does.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.conversion) + "/" + c.appOpen);
        attributions.clear();
        // Clears the lines of the start and of earlier rows, so a match must come from this one.
        log.clear();
        // Converting to std::string makes == compare the text; two const char pointers would
        // compare addresses. In a "none" row the payload "timeout" is passed along but reaches no
        // callback.
        appsFlyer.setConversionAnswer(c.conversion, c.conversion == std::string("success")
                                                         ? R"({"af_status":"Non-organic"})"
                                                         : "timeout");
        appsFlyer.setAppOpenAnswer(c.appOpen, c.appOpen == std::string("success") ? R"({"link":"x://y"})" : "timeout");
        // Calls the hook directly with the user id, consent for whatever id is asked, and false
        // for the three flags.
        Zelk::hooks().ActionAttributionInit([] { return std::string(kUserId); }, [](const std::string&) { return true; },
                                            [] { return false; }, [] { return false; }, [] { return false; },
                                            Zelk::Instance()->gameObject().transform());
        loop.runFrame();
        EXPECT_EQ(attributions, c.attributions);
        for (const std::string& line : c.lines) EXPECT_TRUE(log.contains(line)) << line;
    }
}

TEST_F(ServiceAdapters, WithoutConversionDataWantedNoAttributionReachesTheBackend) {
    // Has to happen before start(), because initSDK is recorded during it.
    config->set_appsflyer_getConversionData(false);
    start(allConsented());
    EXPECT_EQ(recorded("appsflyer", "initSDK")[0]["conversionReceiver"], false);
    EXPECT_TRUE(attributions.empty());
}

TEST_F(ServiceAdapters, AdRevenueGoesToTheRevenueModuleWithTheMediationKind) {
    start(allConsented());
    // The two hooks differ in the mediation kind they record: 3 for MaxSdk and 2 for IronSource.
    // 0.0125 has no exact binary form, so narrowing it to float on the way would break the
    // comparison below.
    Zelk::hooks().ActionAttributionAdRevenueEventMaxSdk("AppLovin", 0.0125, "USD");
    Zelk::hooks().ActionAttributionAdRevenueEventIronSource("unity", 0.5, "EUR");
    const auto revenue = recorded("appsflyer", "logAdRevenue");
    ASSERT_EQ(revenue.size(), 2u);
    EXPECT_EQ(revenue[0], Json::parse(R"({"call":"logAdRevenue","monetizationNetwork":"AppLovin",
        "mediationNetwork":3,"eventRevenue":0.0125,"revenueCurrency":"USD","additionalParameters":{}})"));
    EXPECT_EQ(revenue[1]["mediationNetwork"], 2);
    EXPECT_EQ(revenue[1]["revenueCurrency"], "EUR");
    EXPECT_TRUE(log.contains(
        "ZelSdk.SendEvent_AD_REVENUE_MAXSDK monetizationNetwork: AppLovin , eventRevenue: 0.0125 , revenueCurrency: USD"));
}

TEST_F(ServiceAdapters, FirebaseDependencyFailureEndsTheStartAndDropsItsEvents) {
    // start() still asserts that the start scene is reached, so a failed dependency check must not
    // hold up the rest of the SDK.
    firebase.setDependencyStatus(services::DependencyStatus::UnavailableMissing);
    start(allConsented());
    EXPECT_TRUE(log.contains("ZelSdk.InitializeAsync could not resolve all Firebase dependencies: UnavailableMissing"));
    EXPECT_TRUE(log.contains("ZelSdk.InitializeAsync end with error!"));
    Zelk::ANALYTICS_LevelStart(1);
    Zelk::ANALYTICS_CustomEvent("a", 1.f);
    EXPECT_TRUE(recorded("firebase", "LogEvent").empty());
    // One record from LevelStart; the custom event goes to game analytics as a design event and is
    // not counted here.
    EXPECT_EQ(recorded("gameanalytics", "NewProgressionEvent").size(), 1u);  // the others play on
}

TEST_F(ServiceAdapters, TheGamePausesBehindTheSocialServicesScreens) {
    start(allConsented());
    // The argument says whether the game is visible: false stops game time, true sets it running
    // again.
    facebook.showScreen(false);
    EXPECT_EQ(world.time().timeScale, 0.f);
    facebook.showScreen(true);
    EXPECT_EQ(world.time().timeScale, 1.f);
}

TEST_F(ServiceAdapters, AFailedSocialStartAppliesNoPrivacySettings) {
    facebook.setInitFails(true);
    start(allConsented());
    EXPECT_TRUE(log.contains("Failed to Initialize the Facebook SDK"));
    // The completion is recorded on failure too, but none of the three calls that follow a
    // successful start, ActivateApp included.
    EXPECT_EQ(calls("facebook"), (std::vector<std::string>{"Init", "InitComplete"}));
}

// A class of its own because editor play is set in the SdkFixture constructor, before a test body
// runs; the base destructor switches it off again.
class ServiceAdaptersInEditorPlay : public ServiceAdapters {
protected:
    ServiceAdaptersInEditorPlay() : ServiceAdapters(true) {}
};

TEST_F(ServiceAdaptersInEditorPlay, NothingReachesTheServicesAndTheGameAnalyticsSettingsAreRestored) {
    start(allConsented());
    // Refers to the service's live settings, so the checks at the end see the values as they are
    // after the adapter is gone.
    const services::AnalyticsSettings& settings = services::AnalyticsService::settings();
    EXPECT_FALSE(settings.submitErrors);
    EXPECT_FALSE(settings.submitFpsAverage);
    EXPECT_FALSE(settings.submitFpsCritical);
    for (const char* service : {"gameanalytics", "firebase", "appsflyer", "facebook"})
        EXPECT_TRUE(recorded(service).empty()) << service;

    // Taking the facade down ends the game-analytics adapter with it, and the three submit
    // switches must then be on again. They are checked after a further frame, not directly after
    // destroy().
    world.destroy(Zelk::Instance()->gameObject());  // with the adapters under it
    loop.runFrame();
    EXPECT_TRUE(settings.submitErrors);
    EXPECT_TRUE(settings.submitFpsAverage);
    EXPECT_TRUE(settings.submitFpsCritical);
}

}  // namespace
}  // namespace zelk
