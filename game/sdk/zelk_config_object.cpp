#include "game/sdk/zelk_config_object.h"

#include "engine/log/log.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string_view>

namespace zelk {

struct ZelkConfigObjectSettings {
    struct Setting {
        const char* name;
        std::string ZelkConfigObject::*text;
        bool ZelkConfigObject::*flag;
    };
    static constexpr auto all = std::to_array<Setting>({
        {"zovuvododo_gameId", &ZelkConfigObject::_zovuvododo_gameId, nullptr},
        {"zovuvododo_isEnabled", nullptr, &ZelkConfigObject::_zovuvododo_isEnabled},
        {"usercentrics_settingsId", &ZelkConfigObject::_usercentrics_settingsId, nullptr},
        {"usercentrics_isGeoRuleset", nullptr, &ZelkConfigObject::_usercentrics_isGeoRuleset},
        {"usercentrics_debugMode", nullptr, &ZelkConfigObject::_usercentrics_debugMode},
        {"adjust_appToken", &ZelkConfigObject::_adjust_appToken, nullptr},
        {"adjust_firstLaunchEventToken", &ZelkConfigObject::_adjust_firstLaunchEventToken, nullptr},
        {"adjust_debugMode", nullptr, &ZelkConfigObject::_adjust_debugMode},
        {"appsflyer_devKey", &ZelkConfigObject::_appsflyer_devKey, nullptr},
        {"appsflyer_iosAppId", &ZelkConfigObject::_appsflyer_iosAppId, nullptr},
        {"appsflyer_getConversionData", nullptr, &ZelkConfigObject::_appsflyer_getConversionData},
        {"appsflyer_debugMode", nullptr, &ZelkConfigObject::_appsflyer_debugMode},
        {"ironsource_appKeyAndroid", &ZelkConfigObject::_ironsource_appKeyAndroid, nullptr},
        {"ironsource_appKeyIos", &ZelkConfigObject::_ironsource_appKeyIos, nullptr},
        {"ironsource_enableAdmob", nullptr, &ZelkConfigObject::_ironsource_enableAdmob},
        {"ironsource_admobAppIdAndroid", &ZelkConfigObject::_ironsource_admobAppIdAndroid, nullptr},
        {"ironsource_admobAppIdIos", &ZelkConfigObject::_ironsource_admobAppIdIos, nullptr},
        {"firebase_googleServicesJson", &ZelkConfigObject::_firebase_googleServicesJson, nullptr},
        {"firebase_googleServicesPlist", &ZelkConfigObject::_firebase_googleServicesPlist, nullptr},
        {"gameanalytics_androidSecretKey", &ZelkConfigObject::_gameanalytics_androidSecretKey, nullptr},
        {"gameanalytics_androidGameKey", &ZelkConfigObject::_gameanalytics_androidGameKey, nullptr},
        {"gameanalytics_iosSecretKey", &ZelkConfigObject::_gameanalytics_iosSecretKey, nullptr},
        {"gameanalytics_iosGameKey", &ZelkConfigObject::_gameanalytics_iosGameKey, nullptr},
        {"maxsdk_adUnitIosRewarded", &ZelkConfigObject::_maxsdk_adUnitIosRewarded, nullptr},
        {"maxsdk_adUnitIosInterstitial", &ZelkConfigObject::_maxsdk_adUnitIosInterstitial, nullptr},
        {"maxsdk_adUnitIosBanner", &ZelkConfigObject::_maxsdk_adUnitIosBanner, nullptr},
        {"maxsdk_adUnitAndroidRewarded", &ZelkConfigObject::_maxsdk_adUnitAndroidRewarded, nullptr},
        {"maxsdk_adUnitAndroidInterstitial", &ZelkConfigObject::_maxsdk_adUnitAndroidInterstitial, nullptr},
        {"maxsdk_adUnitAndroidBanner", &ZelkConfigObject::_maxsdk_adUnitAndroidBanner, nullptr},
        {"maxsdk_applovinSdkKey", &ZelkConfigObject::_maxsdk_applovinSdkKey, nullptr},
        {"maxsdk_enableAdmob", nullptr, &ZelkConfigObject::_maxsdk_enableAdmob},
        {"maxsdk_admobAppIdAndroid", &ZelkConfigObject::_maxsdk_admobAppIdAndroid, nullptr},
        {"maxsdk_admobAppIdIos", &ZelkConfigObject::_maxsdk_admobAppIdIos, nullptr},
        {"facebook_appName", &ZelkConfigObject::_facebook_appName, nullptr},
        {"facebook_clientToken", &ZelkConfigObject::_facebook_clientToken, nullptr},
        {"facebook_appId", &ZelkConfigObject::_facebook_appId, nullptr},
    });

    // The texts and the four service switches: what Clear() empties.
    static bool clearedByClear(const Setting& s) {
        return s.text || s.flag == &ZelkConfigObject::_zovuvododo_isEnabled ||
               s.flag == &ZelkConfigObject::_usercentrics_isGeoRuleset ||
               s.flag == &ZelkConfigObject::_ironsource_enableAdmob ||
               s.flag == &ZelkConfigObject::_maxsdk_enableAdmob;
    }

    static const Setting* find(std::string_view name) {
        for (const Setting& s : all)
            if (name == s.name) return &s;
        return nullptr;
    }
};

using Settings = ZelkConfigObjectSettings;

// Both conversions go through the document's JSON form, whose keys are the record's names.
ZelkConfig ZelkConfigObject::ToZelkConfig() const {
    nlohmann::ordered_json document = ZelkConfig().toJson();
    for (auto& [name, value] : document.items()) {
        const Settings::Setting* s = Settings::find(name);
        if (s->text)
            value = this->*s->text;
        else
            value = this->*s->flag;
    }
    return ZelkConfig::fromJson(document);
}

void ZelkConfigObject::FromZelkConfig(const ZelkConfig& zelkConfig) {
    const nlohmann::ordered_json document = zelkConfig.toJson();
    for (auto& [name, value] : document.items()) {
        const Settings::Setting* s = Settings::find(name);
        if (s->text)
            this->*s->text = value.get<std::string>();
        else
            this->*s->flag = value.is_boolean() && value.get<bool>();
    }
}

void ZelkConfigObject::Clear() {
    for (const Settings::Setting& s : Settings::all) {
        if (!Settings::clearedByClear(s)) continue;
        if (s.text)
            (this->*s.text).clear();
        else
            this->*s.flag = false;
    }
}

nlohmann::ordered_json ZelkConfigObject::toJson() const {
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    for (const Settings::Setting& s : Settings::all) {
        if (s.text)
            record[s.name] = this->*s.text;
        else
            record[s.name] = this->*s.flag;
    }
    return record;
}

ZelkConfigObject ZelkConfigObject::fromJson(const nlohmann::ordered_json& record) {
    ZelkConfigObject config;
    if (!record.is_object()) {
        engine::log::error("ZelkConfigObject: the record is not a JSON object");
        return config;
    }
    for (const Settings::Setting& s : Settings::all) {
        auto it = record.find(s.name);
        if (it == record.end()) continue;
        if (s.text && it->is_string())
            config.*s.text = it->get<std::string>();
        else if (s.flag && it->is_boolean())
            config.*s.flag = it->get<bool>();
        else
            engine::log::warning(std::string("ZelkConfigObject: ") + s.name +
                                 " holds a value of the wrong kind; the default is kept");
    }
    return config;
}

}  // namespace zelk
