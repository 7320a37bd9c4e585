#pragma once
// The SDK configuration as a JSON document, for configuration tooling: every setting of the
// configuration record except the game id, the three debug flags and the conversion-data
// switch. Its JSON keys are the member names, written in this order. Flags may hold no value
// (JSON null). An empty text means the setting is not given.

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace zelk {

struct ZelkConfig {
    std::optional<bool> zovuvododo_isEnabled;
    std::string usercentrics_settingsId;
    std::optional<bool> usercentrics_isGeoRuleset;
    std::string adjust_appToken;
    std::string adjust_firstLaunchEventToken;
    std::string appsflyer_devKey;
    std::string appsflyer_iosAppId;
    std::string ironsource_appKeyAndroid;
    std::string ironsource_appKeyIos;
    std::optional<bool> ironsource_enableAdmob;
    std::string ironsource_admobAppIdAndroid;
    std::string ironsource_admobAppIdIos;
    std::string firebase_googleServicesJson;
    std::string firebase_googleServicesPlist;
    std::string gameanalytics_androidSecretKey;
    std::string gameanalytics_androidGameKey;
    std::string gameanalytics_iosSecretKey;
    std::string gameanalytics_iosGameKey;
    std::string maxsdk_adUnitIosRewarded;
    std::string maxsdk_adUnitIosInterstitial;
    std::string maxsdk_adUnitIosBanner;
    std::string maxsdk_adUnitAndroidRewarded;
    std::string maxsdk_adUnitAndroidInterstitial;
    std::string maxsdk_adUnitAndroidBanner;
    std::string maxsdk_applovinSdkKey;
    std::optional<bool> maxsdk_enableAdmob;
    std::string maxsdk_admobAppIdAndroid;
    std::string maxsdk_admobAppIdIos;
    std::string facebook_appName;
    std::string facebook_clientToken;
    std::string facebook_appId;

    nlohmann::ordered_json toJson() const;
    // Missing keys and nulls read as empty; a value of the wrong kind is logged by key and
    // read as empty.
    static ZelkConfig fromJson(const nlohmann::ordered_json& document);

    std::string toText() const;
    // Empty when the text is not a JSON object; the log line never quotes the text.
    static std::optional<ZelkConfig> parse(std::string_view text);
};

}  // namespace zelk
