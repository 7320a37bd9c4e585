/*
 * Checks that ZelkConfigObject reads correctly from its JSON file, and that an SDK scene gets from
 * its initializer to the start scene. The record tests load through engine::Assets, either from
 * the shipped file or from one written into a fresh folder that is the assets root just for that
 * load. The scene tests build on SdkFixture: they register component types, put an SDK scene at
 * build index 0 and a start scene at 1, then run frames until the second is current. Assets cache,
 * assets root and type registration are shared between tests, so the order of these set-up calls
 * matters.
 */
#include "game/sdk/sdk_types.h"
#include "tests/support/test_folder.h"

#include "game/sdk/maxsdk/zelk_max_sdk.h"
#include "game/sdk/usercentrics/zelk_usercentrics.h"
#include "game/sdk/zelk_initializer.h"
#include "game/sdk/appsflyer/zelk_appsflyer.h"
#include "game/sdk/facebook/zelk_facebook_sdk.h"
#include "game/sdk/firebase/zelk_firebase.h"
#include "game/sdk/game_analytics/zelk_game_analytics.h"
#include "services/consent/consent_stand_in.h"
#include "services/mediation/mediation_stand_in.h"
#include "game/sdk/zovuvododo/zovuvododo_types.h"
#include "sdk_fixture.h"

#include "engine/assets/assets.h"
#include "engine/assets/assets_root.h"
#include "engine/scene_files/build_list.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>

namespace zelk::testing {
namespace {

// Relative to the assets root and without extension; tests that open or write the file themselves
// add ".json".
const char* kRecordPath = "Tandemo/Zelk/ZelkConfigObject";

// The shipped record, value by value, as its file states it.
TEST(ZelkConfigRecord, TheShippedRecordHoldsTheDefaultsButSwitchesTheBackendClientOn) {
    registerSdkTypes();
    // Drops a record that an earlier test may have loaded under the same path from another root.
    engine::Assets::clearCache();
    const ZelkConfigObject* record = engine::Assets::load<ZelkConfigObject>(kRecordPath);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->zovuvododo_gameId(), "candy-factory");
    EXPECT_TRUE(record->zovuvododo_isEnabled());
    EXPECT_TRUE(record->appsflyer_getConversionData());
    // Flags expected off; the two expected on are checked just above.
    for (bool flag : {record->usercentrics_isGeoRuleset(), record->usercentrics_debugMode(),
                      record->adjust_debugMode(), record->appsflyer_debugMode(), record->ironsource_enableAdmob(),
                      record->maxsdk_enableAdmob()})
        EXPECT_FALSE(flag);
    // A local copy, so erasing touches nothing in the record. The game id is the one text with a
    // shipped value and is taken out so that the rest can be held to empty.
    nlohmann::ordered_json texts = record->toJson();
    texts.erase("zovuvododo_gameId");
    size_t emptyTexts = 0;
    for (auto& [name, value] : texts.items()) {
        if (value.is_string()) {
            EXPECT_EQ(value, "") << name;
            ++emptyTexts;
        }
    }
    // Keeps the loop from passing with nothing checked. The shipped record has 28 texts, 27
    // without the game id, so adding or removing a text setting means changing this number.
    EXPECT_EQ(emptyTexts, 27u);

    // The file form reads the same: every key of the file, in the file's order, with its value.
    std::ifstream in(engine::assetsRoot() / (std::string(kRecordPath) + ".json"));
    // ordered_json keeps the keys in file order and its == compares that order too; plain json
    // would sort them and hide a difference.
    nlohmann::ordered_json file = nlohmann::ordered_json::parse(in);
    file.erase("$type");
    EXPECT_EQ(record->toJson(), file);
}

// A record written before the debug flags and the conversion-data switch were in the file, its
// keys in another order and with a key no longer read: what it gives keeps its value, what it
// lacks keeps the default.
TEST(ZelkConfigRecord, AnOlderRecordFileReadsWithTheDefaultsForWhatItLacks) {
    auto root = freshTestFolder("sdk-older-record");
    // An ofstream creates no folders, so without this the write below would fail silently.
    std::filesystem::create_directories(root / "Tandemo/Zelk");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the load reads it.
    std::ofstream(root / "Tandemo/Zelk/ZelkConfigObject.json") << R"({
  "$type": "ZelkConfigObject",
  "facebook_appId": "fb-1",
  "zovuvododo_gameId": "older-game",
  "zovuvododo_isEnabled": true,
  "usercentrics_settingsId": "uc-1",
  "usercentrics_isGeoRuleset": true,
  "adjust_appToken": "adj-1",
  "appsflyer_devKey": "af-1",
  "ironsource_enableAdmob": true,
  "maxsdk_adUnitAndroidBanner": "banner-1",
  "maxsdk_enableAdmob": false,
  "gameanalytics_iosGameKey": "ga-1",
  "firebase_googleServicesJson": "{}",
  "ironsource_legacyKey": "dropped"
})";
    engine::setAssetsRoot(root);
    registerSdkTypes();
    const ZelkConfigObject* record = engine::Assets::load<ZelkConfigObject>(kRecordPath);
    // Put back before ASSERT_NE, which leaves the test on failure and would otherwise leave later
    // tests reading from this folder.
    engine::setAssetsRoot({});
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->zovuvododo_gameId(), "older-game");
    EXPECT_TRUE(record->zovuvododo_isEnabled());
    EXPECT_EQ(record->usercentrics_settingsId(), "uc-1");
    EXPECT_TRUE(record->usercentrics_isGeoRuleset());
    EXPECT_EQ(record->adjust_appToken(), "adj-1");
    EXPECT_EQ(record->appsflyer_devKey(), "af-1");
    EXPECT_TRUE(record->ironsource_enableAdmob());
    EXPECT_EQ(record->maxsdk_adUnitAndroidBanner(), "banner-1");
    EXPECT_FALSE(record->maxsdk_enableAdmob());
    EXPECT_EQ(record->gameanalytics_iosGameKey(), "ga-1");
    EXPECT_EQ(record->firebase_googleServicesJson(), "{}");
    EXPECT_EQ(record->facebook_appId(), "fb-1");
    EXPECT_TRUE(record->appsflyer_getConversionData()) << "missing: on by default";
    EXPECT_FALSE(record->appsflyer_debugMode());
    EXPECT_FALSE(record->adjust_debugMode());
    EXPECT_FALSE(record->usercentrics_debugMode());
    // With the given texts removed, whatever text remains must be empty. A kept
    // ironsource_legacyKey would show here as well, since its value is "dropped".
    nlohmann::ordered_json rest = record->toJson();
    for (const char* given : {"facebook_appId", "zovuvododo_gameId", "usercentrics_settingsId", "adjust_appToken",
                              "appsflyer_devKey", "maxsdk_adUnitAndroidBanner", "gameanalytics_iosGameKey",
                              "firebase_googleServicesJson"})
        rest.erase(given);
    for (auto& [name, value] : rest.items()) {
        if (value.is_string()) {
            EXPECT_EQ(value, "") << name;
        }
    }
}

TEST(ZelkConfigRecord, EverySettingIsReadFromTheRecordFile) {
    // Every text and flag differs from its default, so a setting the data form misses shows.
    nlohmann::ordered_json settings = ZelkConfigObject().toJson();
    // Flags are flipped and each text becomes its own key plus a suffix, for example
    // "adjust_appToken-value", so two settings read into each other's place show too. Whatever is
    // not a flag is treated as text; a numeric setting would need its own branch.
    for (auto& [name, value] : settings.items())
        value = value.is_boolean() ? nlohmann::ordered_json(!value.get<bool>())
                                   : nlohmann::ordered_json(name + "-value");
    // The double braces make an object with one key. The settings are then added behind it in
    // toJson() order, which the comparison below depends on.
    nlohmann::ordered_json file = {{"$type", "ZelkConfigObject"}};
    file.update(settings);
    auto root = freshTestFolder("sdk-record");
    std::filesystem::create_directories(root / "Tandemo/Zelk");
    std::ofstream(root / "Tandemo/Zelk/ZelkConfigObject.json") << file.dump();
    engine::setAssetsRoot(root);
    registerSdkTypes();
    // Capturing starts before the load so that the lines written during it can be searched
    // afterwards.
    engine::LogCapture log;

    const ZelkConfigObject* record = engine::Assets::load<ZelkConfigObject>(kRecordPath);
    engine::setAssetsRoot({});
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->toJson(), settings);
    // The suffix marks the values made above, so a line containing it would mean that loading
    // writes settings such as keys and tokens to the log.
    for (const std::string& line : log.texts()) EXPECT_EQ(line.find("-value"), std::string::npos) << line;
}

// Runs in editor play and registers the types a scene file can name. The consent and mediation
// adapter types are left to the test that uses them.
struct SdkSceneFile : SdkFixture {
    SdkSceneFile() : SdkFixture(true) {
        registerSdkTypes();
        registerZovuvododoTypes();
        registerGameAnalyticsTypes();
        registerFirebaseTypes();
        registerAppsFlyerTypes();
        registerFacebookTypes();
        engine::Assets::clearCache();
    }
    // Same steps as startSdk(), but the caller supplies the SDK scene. The order of the two
    // additions gives build indexes 0 and 1, and runUntilStartScene() waits for index 1.
    void startFrom(engine::SceneEntry sdkScene) {
        scenes.addToBuildList(std::move(sdkScene));
        scenes.addToBuildList({"Start", nullptr, [](engine::World&, engine::Scene& s, const std::any&) {
                                   s.createObject("StartSceneMarker");
                               }});
        // Loads before returning, so callers can look at the facade and the log without running a
        // frame.
        scenes.loadSceneNow(0);
    }
};

TEST_F(SdkSceneFile, TheShippedSdkSceneHandsTheRecordToTheFacadeAndOpensTheStartScene) {
    // The scene carries every adapter; consent and mediation are our stand-ins on their defaults.
    registerUsercentricsTypes();
    registerMaxSdkTypes();
    std::string error;
    // Starts from the declared consent settings and overrides one answer; on failure the optional
    // is empty and the reason is in error.
    std::optional<services::ServiceSettings> settings =
        services::ServiceSettings::fromValues(services::consentSettings(), {{"consent.answer", "accept"}}, error);
    ASSERT_TRUE(settings) << error;
    engine::GameObject& services = world.createObject("Services");
    world.keepAcrossLoads(services);
    services.addComponent<services::ConsentStandIn>().configure(*settings, freshTestFolder("sdk-scene-consent"), false);
    services.addComponent<services::MediationStandIn>().configure(*settings, false);
    startFrom(engine::sceneFileEntry("scenes/sdk.scene.json"));
    // Compares pointers: the facade must hold the very object the assets hand out, not an equal
    // copy.
    EXPECT_EQ(Zelk::Instance()->ZelkConfigObject.get(), engine::Assets::load<ZelkConfigObject>(kRecordPath));
    EXPECT_GT(runUntilStartScene(60), 0);
    EXPECT_NE(world.findObject("StartSceneMarker"), nullptr);
    EXPECT_EQ(log.countAtLevel(engine::LogLevel::Error), 0) << ::testing::PrintToString(log.texts());
    // The adapters came with the initializer and now live under the facade, in scene order.
    std::vector<std::string> adapters;
    engine::GameObject& facade = Zelk::Instance()->gameObject();
    for (size_t i = 0; i < facade.childCount(); ++i) adapters.push_back(facade.child(i).name());
    EXPECT_EQ(adapters, (std::vector<std::string>{"ZelkUsercentrics", "ZelkZovuvododo", "ZelkMaxSdk",
                                                  "ZelkGameAnalytics", "ZelkFirebase", "ZelkAppsFlyer",
                                                  "ZelkFacebookSDK"}));
}

TEST_F(SdkSceneFile, AnInitializerWithoutARecordSaysSoAndStartsWithTheDefaults) {
    startFrom({"ZelkSDK", nullptr, [](engine::World&, engine::Scene& s, const std::any&) {
                   s.createObject("ZelkInitializer").addComponent<ZelkInitializer>();
               }});
    EXPECT_TRUE(
        log.contains("ZelkInitializer: no configuration record; the SDK starts with the default settings"));
    // An assertion rather than an expectation, because the next line dereferences the pointer.
    ASSERT_NE(Zelk::Instance()->ZelkConfigObject, nullptr);
    EXPECT_EQ(Zelk::Instance()->ZelkConfigObject->toJson(), ZelkConfigObject().toJson());
    EXPECT_GT(runUntilStartScene(60), 0) << "the current scene manager loads the start scene";
}

}  // namespace
}  // namespace zelk::testing
