#include "game/sdk/zelk_config.h"

#include "engine/log/log.h"

#include <nlohmann/json.hpp>

#include <array>

namespace zelk {
namespace {

struct Key {
    const char* name;
    std::string ZelkConfig::*text;
    std::optional<bool> ZelkConfig::*flag;
};

constexpr auto kKeys = std::to_array<Key>({
    {"zovuvododo_isEnabled", nullptr, &ZelkConfig::zovuvododo_isEnabled},
    {"usercentrics_settingsId", &ZelkConfig::usercentrics_settingsId, nullptr},
    {"usercentrics_isGeoRuleset", nullptr, &ZelkConfig::usercentrics_isGeoRuleset},
    {"adjust_appToken", &ZelkConfig::adjust_appToken, nullptr},
    {"adjust_firstLaunchEventToken", &ZelkConfig::adjust_firstLaunchEventToken, nullptr},
    {"appsflyer_devKey", &ZelkConfig::appsflyer_devKey, nullptr},
    {"appsflyer_iosAppId", &ZelkConfig::appsflyer_iosAppId, nullptr},
    {"ironsource_appKeyAndroid", &ZelkConfig::ironsource_appKeyAndroid, nullptr},
    {"ironsource_appKeyIos", &ZelkConfig::ironsource_appKeyIos, nullptr},
    {"ironsource_enableAdmob", nullptr, &ZelkConfig::ironsource_enableAdmob},
    {"ironsource_admobAppIdAndroid", &ZelkConfig::ironsource_admobAppIdAndroid, nullptr},
    {"ironsource_admobAppIdIos", &ZelkConfig::ironsource_admobAppIdIos, nullptr},
    {"firebase_googleServicesJson", &ZelkConfig::firebase_googleServicesJson, nullptr},
    {"firebase_googleServicesPlist", &ZelkConfig::firebase_googleServicesPlist, nullptr},
    {"gameanalytics_androidSecretKey", &ZelkConfig::gameanalytics_androidSecretKey, nullptr},
    {"gameanalytics_androidGameKey", &ZelkConfig::gameanalytics_androidGameKey, nullptr},
    {"gameanalytics_iosSecretKey", &ZelkConfig::gameanalytics_iosSecretKey, nullptr},
    {"gameanalytics_iosGameKey", &ZelkConfig::gameanalytics_iosGameKey, nullptr},
    {"maxsdk_adUnitIosRewarded", &ZelkConfig::maxsdk_adUnitIosRewarded, nullptr},
    {"maxsdk_adUnitIosInterstitial", &ZelkConfig::maxsdk_adUnitIosInterstitial, nullptr},
    {"maxsdk_adUnitIosBanner", &ZelkConfig::maxsdk_adUnitIosBanner, nullptr},
    {"maxsdk_adUnitAndroidRewarded", &ZelkConfig::maxsdk_adUnitAndroidRewarded, nullptr},
    {"maxsdk_adUnitAndroidInterstitial", &ZelkConfig::maxsdk_adUnitAndroidInterstitial, nullptr},
    {"maxsdk_adUnitAndroidBanner", &ZelkConfig::maxsdk_adUnitAndroidBanner, nullptr},
    {"maxsdk_applovinSdkKey", &ZelkConfig::maxsdk_applovinSdkKey, nullptr},
    {"maxsdk_enableAdmob", nullptr, &ZelkConfig::maxsdk_enableAdmob},
    {"maxsdk_admobAppIdAndroid", &ZelkConfig::maxsdk_admobAppIdAndroid, nullptr},
    {"maxsdk_admobAppIdIos", &ZelkConfig::maxsdk_admobAppIdIos, nullptr},
    {"facebook_appName", &ZelkConfig::facebook_appName, nullptr},
    {"facebook_clientToken", &ZelkConfig::facebook_clientToken, nullptr},
    {"facebook_appId", &ZelkConfig::facebook_appId, nullptr},
});

}  // namespace

nlohmann::ordered_json ZelkConfig::toJson() const {
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    for (const Key& key : kKeys) {
        if (key.text)
            document[key.name] = this->*key.text;
        else if (const std::optional<bool>& flag = this->*key.flag)
            document[key.name] = *flag;
        else
            document[key.name] = nullptr;
    }
    return document;
}

ZelkConfig ZelkConfig::fromJson(const nlohmann::ordered_json& document) {
    ZelkConfig config;
    if (!document.is_object()) {
        engine::log::error("ZelkConfig: the document is not a JSON object");
        return config;
    }
    for (const Key& key : kKeys) {
        auto it = document.find(key.name);
        if (it == document.end() || it->is_null()) continue;
        if (key.text && it->is_string())
            config.*key.text = it->get<std::string>();
        else if (key.flag && it->is_boolean())
            config.*key.flag = it->get<bool>();
        else
            engine::log::warning(std::string("ZelkConfig: ") + key.name +
                                 " holds a value of the wrong kind; left empty");
    }
    return config;
}

std::string ZelkConfig::toText() const {
    return toJson().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<ZelkConfig> ZelkConfig::parse(std::string_view text) {
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        // The parser's own message quotes the text around the fault, which may hold a key.
        engine::log::error("ZelkConfig: the text is not a JSON object");
        return std::nullopt;
    }
    return fromJson(document);
}

}  // namespace zelk
