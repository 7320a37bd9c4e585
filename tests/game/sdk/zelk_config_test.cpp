/*
 * Checks the SDK settings in two forms: a record of 36 settings and a document that carries 31 of
 * them. Values pass from record to document with ToZelkConfig(), through JSON or text, and back
 * with FromZelkConfig(), and the tests mostly compare JSON forms to see what moved. The game id,
 * three debug flags and the conversion data flag stay out of the document, so a round trip has to
 * restore or keep them by other means. Reading tolerates bad input by falling back or refusing,
 * and log captures confirm that the refused values are not printed.
 */
#include "game/sdk/zelk_config.h"
#include "game/sdk/zelk_config_object.h"
#include "game/sdk/zelk_settings_list.h"

#include "engine/log/log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zelk {
namespace {

// A record with a distinct value in every setting: each text holds its own name, the flags
// alternate, and the two flags Clear() keeps are set away from their defaults.
ZelkConfigObject everySettingSet() {
    // Starting from the record's own JSON gives the helper the names and kinds of all settings in
    // that form, so there is no second list of names to keep in step.
    nlohmann::ordered_json record = ZelkConfigObject().toJson();
    bool flag = true;
    for (auto& [name, value] : record.items()) {
        if (value.is_string()) {
            value = name + "-value";
        } else {
            value = flag;
            flag = !flag;
        }
    }
    // These come after the loop because the alternation gives a flag whatever value its position
    // decides. A new record has debug mode off and conversion data on, so both values here differ
    // from what a reset to defaults would leave.
    record["appsflyer_debugMode"] = true;
    record["appsflyer_getConversionData"] = false;
    return ZelkConfigObject::fromJson(record);
}

TEST(ZelkConfigObject, ANewRecordHasConversionDataOnAndEveryOtherFlagOffAndNoTexts) {
    const nlohmann::ordered_json record = ZelkConfigObject().toJson();
    for (auto& [name, value] : record.items()) {
        // The flag branch compares JSON with a bool, so a null or a number in a flag's place fails
        // too. Only appsflyer_getConversionData is expected to be true.
        if (value.is_string())
            EXPECT_EQ(value, "") << name;
        else
            EXPECT_EQ(value, name == "appsflyer_getConversionData") << name;
    }
}

TEST(ZelkConfigObject, TheRecordsFileFormKeepsEverySettingInDeclarationOrder) {
    ZelkConfigObject original = everySettingSet();
    nlohmann::ordered_json json = original.toJson();
    // This has to stop the test on failure: an empty record has no first key to read, and
    // std::prev on its end would be undefined.
    ASSERT_EQ(json.size(), 36u);
    EXPECT_EQ(json.items().begin().key(), "zovuvododo_gameId");
    EXPECT_EQ(std::prev(json.end()).key(), "facebook_appId");
    // ordered_json compares objects entry by entry in sequence, so a key that comes back in
    // another position fails here even if its value is right.
    EXPECT_EQ(ZelkConfigObject::fromJson(json).toJson(), json);
    EXPECT_EQ(original.appsflyer_devKey(), "appsflyer_devKey-value");
}

TEST(ZelkConfigObject, AValueOfTheWrongKindInTheRecordKeepsTheDefaultAndNamesOnlyTheKey) {
    engine::LogCapture log;
    // Each inner pair starts with a string, so the braces build one JSON object of three keys. The
    // remaining 33 settings are absent from it.
    ZelkConfigObject record = ZelkConfigObject::fromJson({{"appsflyer_getConversionData", "yes"},
                                                          {"maxsdk_applovinSdkKey", 12345},
                                                          {"appsflyer_devKey", "dev-key-1"}});
    EXPECT_TRUE(record.appsflyer_getConversionData());
    EXPECT_EQ(record.maxsdk_applovinSdkKey(), "");
    EXPECT_EQ(record.appsflyer_devKey(), "dev-key-1");
    // One warning comes from the text given for a flag and one from the number given for a text.
    // The exact count also shows that the 33 absent keys are filled with defaults silently.
    EXPECT_EQ(log.countAtLevel(engine::LogLevel::Warning), 2);
    for (const std::string& line : log.texts()) EXPECT_EQ(line.find("12345"), std::string::npos) << line;
}

TEST(ZelkConfigObject, ARoundTripThroughTheDocumentKeepsEverySetting) {
    ZelkConfigObject original = everySettingSet();
    ZelkConfigObject copy = original;
    // The copy gets its 36 values back from three sources: Clear() leaves the three debug flags
    // and conversion data as they were, the game id is set by hand because the document lacks it,
    // and the document supplies the other 31.
    copy.Clear();
    copy.SetZovuvododoGameId(original.zovuvododo_gameId());
    copy.FromZelkConfig(original.ToZelkConfig());
    EXPECT_EQ(copy.toJson(), original.toJson());
}

TEST(ZelkConfigObject, TheDocumentLeavesTheGameIdDebugFlagsAndConversionDataAlone) {
    ZelkConfigObject record = everySettingSet();
    ZelkConfigObject other;
    other.set_adjust_debugMode(true);
    record.FromZelkConfig(other.ToZelkConfig());
    EXPECT_EQ(record.zovuvododo_gameId(), "zovuvododo_gameId-value");
    EXPECT_TRUE(record.appsflyer_debugMode());
    EXPECT_FALSE(record.appsflyer_getConversionData());
    // The expected value is taken from a fresh helper record, since it depends on where the flag
    // falls in the alternation.
    EXPECT_EQ(record.usercentrics_debugMode(), everySettingSet().usercentrics_debugMode());
    EXPECT_EQ(record.adjust_debugMode(), everySettingSet().adjust_debugMode());
    EXPECT_EQ(record.facebook_appId(), "") << "carried settings are copied, also when empty";
}

TEST(ZelkConfigObject, AFlagWithoutAValueInTheDocumentBecomesFalse) {
    ZelkConfigObject record;
    record.set_maxsdk_enableAdmob(true);
    // This second flag keeps its value in the document, so it shows that only the flag without a
    // value drops to false.
    record.set_zovuvododo_isEnabled(true);
    ZelkConfig document = record.ToZelkConfig();
    document.maxsdk_enableAdmob.reset();
    record.FromZelkConfig(document);
    EXPECT_FALSE(record.maxsdk_enableAdmob());
    EXPECT_TRUE(record.zovuvododo_isEnabled());

    nlohmann::ordered_json json = record.ToZelkConfig().toJson();
    json.erase("maxsdk_enableAdmob");
    // The first half left this flag false. It is raised again so that the false read afterwards
    // can only come from the missing key, not from the earlier step.
    record.set_maxsdk_enableAdmob(true);
    record.FromZelkConfig(ZelkConfig::fromJson(json));
    EXPECT_FALSE(record.maxsdk_enableAdmob()) << "a document with the key missing";
}

TEST(ZelkConfigObject, ClearEmptiesTextsAndSwitchesButKeepsTheDebugFlags) {
    ZelkConfigObject record = everySettingSet();
    // The alternation may have left these two false, and a false flag could not show whether
    // Clear() keeps it or switches it off.
    record.set_usercentrics_debugMode(true);
    record.set_adjust_debugMode(true);
    record.Clear();
    const nlohmann::ordered_json cleared = record.toJson();
    for (auto& [name, value] : cleared.items()) {
        // Only the texts can be checked in bulk. Flags are checked by name below because some are
        // switched off and others kept.
        if (value.is_string()) {
            EXPECT_EQ(value, "") << name;
        }
    }
    EXPECT_FALSE(record.zovuvododo_isEnabled());
    EXPECT_FALSE(record.usercentrics_isGeoRuleset());
    EXPECT_FALSE(record.ironsource_enableAdmob());
    EXPECT_FALSE(record.maxsdk_enableAdmob());
    EXPECT_TRUE(record.appsflyer_debugMode());
    EXPECT_TRUE(record.usercentrics_debugMode());
    EXPECT_TRUE(record.adjust_debugMode());
    // False is not the default for this flag, so it proves the value was kept rather than set back
    // to that of a new record.
    EXPECT_FALSE(record.appsflyer_getConversionData()) << "conversion data keeps its value";
}

// Each setting of the list alone is given a value away from its default; it must come back
// through the record's file form under its own key, and through the document when the
// document carries it, while every other setting keeps its default.
TEST(ZelkConfigObject, EachSettingOfTheListRoundTripsAloneUnderItsOwnKey) {
    const nlohmann::ordered_json defaults = ZelkConfigObject().toJson();
    int settings = 0;
    // Takes a record with one setting changed, a getter for that setting, and whether the document
    // should carry it. An ASSERT inside leaves only this lambda, so the remaining settings are
    // still checked.
    auto check = [&](const char* name, const ZelkConfigObject& written, bool shared, auto read) {
        ++settings;
        SCOPED_TRACE(name);
        nlohmann::ordered_json json = written.toJson();
        ASSERT_TRUE(json.contains(name));
        EXPECT_NE(json[name], defaults[name]) << "the value differs from the default";
        // Putting the one changed key back to its default must give exactly the default record. A
        // setter that writes to a neighbouring setting leaves a difference here.
        nlohmann::ordered_json others = json;
        others[name] = defaults[name];
        EXPECT_EQ(others, defaults) << "no other setting moved";
        EXPECT_EQ(read(ZelkConfigObject::fromJson(json)), read(written));
        ZelkConfigObject viaDocument;
        viaDocument.FromZelkConfig(ZelkConfig::fromJson(written.ToZelkConfig().toJson()));
        // A setting outside the document stays at its default on this path, so the comparison must
        // be false for it. For example, zovuvododo_gameId is written as
        // "zovuvododo_gameId-written" but comes back as an empty text.
        EXPECT_EQ(read(viaDocument) == read(written), shared) << "the document carries only its settings";
    };
#define ZELK_VALUE_Text(name) std::string(#name) + "-written"
// Negating the default works for either starting value: conversion data is written as false, the
// other flags as true.
#define ZELK_VALUE_Flag(name) !ZelkConfigObject().name()
// The kind is pasted into the name of a value macro above, so each kind used in the list needs a
// matching ZELK_VALUE_ macro. The scope is turned into text and only the exact word "Shared"
// counts as carried by the document.
#define ZELK_CHECK(kind, name, value, scope)                                                   \
    {                                                                                          \
        ZelkConfigObject written;                                                              \
        written.set_##name(ZELK_VALUE_##kind(name));                                           \
        check(#name, written, std::string_view(#scope) == "Shared",                            \
              [](const ZelkConfigObject& record) { return record.name(); });                   \
    }
    // Expands the check once for each entry of the list. The count compared afterwards fails if
    // the list and the record's JSON form differ in size.
    ZELK_SETTINGS(ZELK_CHECK)
#undef ZELK_CHECK
#undef ZELK_VALUE_Flag
#undef ZELK_VALUE_Text
    EXPECT_EQ(static_cast<size_t>(settings), defaults.size());
}

TEST(ZelkConfig, TheDocumentHasItsThirtyOneKeysInOrderWithNullForAFlagWithoutValue) {
    nlohmann::ordered_json json = ZelkConfig().toJson();
    std::vector<std::string> keys;
    for (auto& [name, value] : json.items()) keys.push_back(name);
    EXPECT_EQ(keys, (std::vector<std::string>{"zovuvododo_isEnabled",
                                              "usercentrics_settingsId",
                                              "usercentrics_isGeoRuleset",
                                              "adjust_appToken",
                                              "adjust_firstLaunchEventToken",
                                              "appsflyer_devKey",
                                              "appsflyer_iosAppId",
                                              "ironsource_appKeyAndroid",
                                              "ironsource_appKeyIos",
                                              "ironsource_enableAdmob",
                                              "ironsource_admobAppIdAndroid",
                                              "ironsource_admobAppIdIos",
                                              "firebase_googleServicesJson",
                                              "firebase_googleServicesPlist",
                                              "gameanalytics_androidSecretKey",
                                              "gameanalytics_androidGameKey",
                                              "gameanalytics_iosSecretKey",
                                              "gameanalytics_iosGameKey",
                                              "maxsdk_adUnitIosRewarded",
                                              "maxsdk_adUnitIosInterstitial",
                                              "maxsdk_adUnitIosBanner",
                                              "maxsdk_adUnitAndroidRewarded",
                                              "maxsdk_adUnitAndroidInterstitial",
                                              "maxsdk_adUnitAndroidBanner",
                                              "maxsdk_applovinSdkKey",
                                              "maxsdk_enableAdmob",
                                              "maxsdk_admobAppIdAndroid",
                                              "maxsdk_admobAppIdIos",
                                              "facebook_appName",
                                              "facebook_clientToken",
                                              "facebook_appId"}));
    // A flag without a value still has its key, written as null, so a reader can tell it from a
    // flag that is set to false.
    EXPECT_TRUE(json["maxsdk_enableAdmob"].is_null());
}

TEST(ZelkConfig, TheTextFormReadsBackAndABrokenTextIsRefusedWithoutQuotingIt) {
    ZelkConfig config = everySettingSet().ToZelkConfig();
    std::optional<ZelkConfig> back = ZelkConfig::parse(config.toText());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->toJson(), config.toJson());

    // Capturing starts after the good text was parsed, so the two errors counted below belong to
    // the two refused texts.
    engine::LogCapture log;
    // The doubled comma makes this a syntax error, while the next text is valid JSON but an array
    // instead of an object. Both must give an empty result and one error each.
    EXPECT_FALSE(ZelkConfig::parse(R"({"gameanalytics_androidSecretKey": "s3cr3t-key",,})"));
    EXPECT_FALSE(ZelkConfig::parse(R"(["s3cr3t-key"])"));
    EXPECT_EQ(log.countAtLevel(engine::LogLevel::Error), 2);
    for (const std::string& line : log.texts()) EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
}

}  // namespace
}  // namespace zelk
