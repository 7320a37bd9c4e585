#include "game/sdk/zelk_config_object.h"

#include "engine/assets/field_list.h"
#include "engine/assets/record_types.h"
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

void ZelkConfigObject::bindFields(engine::FieldBinder<ZelkConfigObject>& fields) {
    fields.property("zovuvododo_gameId", &ZelkConfigObject::zovuvododo_gameId,
        &ZelkConfigObject::set_zovuvododo_gameId)
        .property("zovuvododo_isEnabled", &ZelkConfigObject::zovuvododo_isEnabled,
        &ZelkConfigObject::set_zovuvododo_isEnabled)
        .property("usercentrics_settingsId", &ZelkConfigObject::usercentrics_settingsId,
        &ZelkConfigObject::set_usercentrics_settingsId)
        .property("usercentrics_isGeoRuleset", &ZelkConfigObject::usercentrics_isGeoRuleset,
        &ZelkConfigObject::set_usercentrics_isGeoRuleset)
        .property("usercentrics_debugMode", &ZelkConfigObject::usercentrics_debugMode,
        &ZelkConfigObject::set_usercentrics_debugMode)
        .property("adjust_appToken", &ZelkConfigObject::adjust_appToken,
        &ZelkConfigObject::set_adjust_appToken)
        .property("adjust_firstLaunchEventToken", &ZelkConfigObject::adjust_firstLaunchEventToken,
        &ZelkConfigObject::set_adjust_firstLaunchEventToken)
        .property("adjust_debugMode", &ZelkConfigObject::adjust_debugMode,
        &ZelkConfigObject::set_adjust_debugMode)
        .property("appsflyer_devKey", &ZelkConfigObject::appsflyer_devKey,
        &ZelkConfigObject::set_appsflyer_devKey)
        .property("appsflyer_iosAppId", &ZelkConfigObject::appsflyer_iosAppId,
        &ZelkConfigObject::set_appsflyer_iosAppId)
        .property("appsflyer_getConversionData", &ZelkConfigObject::appsflyer_getConversionData,
        &ZelkConfigObject::set_appsflyer_getConversionData)
        .property("appsflyer_debugMode", &ZelkConfigObject::appsflyer_debugMode,
        &ZelkConfigObject::set_appsflyer_debugMode)
        .property("ironsource_appKeyAndroid", &ZelkConfigObject::ironsource_appKeyAndroid,
        &ZelkConfigObject::set_ironsource_appKeyAndroid)
        .property("ironsource_appKeyIos", &ZelkConfigObject::ironsource_appKeyIos,
        &ZelkConfigObject::set_ironsource_appKeyIos)
        .property("ironsource_enableAdmob", &ZelkConfigObject::ironsource_enableAdmob,
        &ZelkConfigObject::set_ironsource_enableAdmob)
        .property("ironsource_admobAppIdAndroid", &ZelkConfigObject::ironsource_admobAppIdAndroid,
        &ZelkConfigObject::set_ironsource_admobAppIdAndroid)
        .property("ironsource_admobAppIdIos", &ZelkConfigObject::ironsource_admobAppIdIos,
        &ZelkConfigObject::set_ironsource_admobAppIdIos)
        .property("firebase_googleServicesJson", &ZelkConfigObject::firebase_googleServicesJson,
        &ZelkConfigObject::set_firebase_googleServicesJson)
        .property("firebase_googleServicesPlist", &ZelkConfigObject::firebase_googleServicesPlist,
        &ZelkConfigObject::set_firebase_googleServicesPlist)
        .property("gameanalytics_androidSecretKey", &ZelkConfigObject::gameanalytics_androidSecretKey,
        &ZelkConfigObject::set_gameanalytics_androidSecretKey)
        .property("gameanalytics_androidGameKey", &ZelkConfigObject::gameanalytics_androidGameKey,
        &ZelkConfigObject::set_gameanalytics_androidGameKey)
        .property("gameanalytics_iosSecretKey", &ZelkConfigObject::gameanalytics_iosSecretKey,
        &ZelkConfigObject::set_gameanalytics_iosSecretKey)
        .property("gameanalytics_iosGameKey", &ZelkConfigObject::gameanalytics_iosGameKey,
        &ZelkConfigObject::set_gameanalytics_iosGameKey)
        .property("maxsdk_adUnitIosRewarded", &ZelkConfigObject::maxsdk_adUnitIosRewarded,
        &ZelkConfigObject::set_maxsdk_adUnitIosRewarded)
        .property("maxsdk_adUnitIosInterstitial", &ZelkConfigObject::maxsdk_adUnitIosInterstitial,
        &ZelkConfigObject::set_maxsdk_adUnitIosInterstitial)
        .property("maxsdk_adUnitIosBanner", &ZelkConfigObject::maxsdk_adUnitIosBanner,
        &ZelkConfigObject::set_maxsdk_adUnitIosBanner)
        .property("maxsdk_adUnitAndroidRewarded", &ZelkConfigObject::maxsdk_adUnitAndroidRewarded,
        &ZelkConfigObject::set_maxsdk_adUnitAndroidRewarded)
        .property("maxsdk_adUnitAndroidInterstitial", &ZelkConfigObject::maxsdk_adUnitAndroidInterstitial,
        &ZelkConfigObject::set_maxsdk_adUnitAndroidInterstitial)
        .property("maxsdk_adUnitAndroidBanner", &ZelkConfigObject::maxsdk_adUnitAndroidBanner,
        &ZelkConfigObject::set_maxsdk_adUnitAndroidBanner)
        .property("maxsdk_applovinSdkKey", &ZelkConfigObject::maxsdk_applovinSdkKey,
        &ZelkConfigObject::set_maxsdk_applovinSdkKey)
        .property("maxsdk_enableAdmob", &ZelkConfigObject::maxsdk_enableAdmob,
        &ZelkConfigObject::set_maxsdk_enableAdmob)
        .property("maxsdk_admobAppIdAndroid", &ZelkConfigObject::maxsdk_admobAppIdAndroid,
        &ZelkConfigObject::set_maxsdk_admobAppIdAndroid)
        .property("maxsdk_admobAppIdIos", &ZelkConfigObject::maxsdk_admobAppIdIos,
        &ZelkConfigObject::set_maxsdk_admobAppIdIos)
        .property("facebook_appName", &ZelkConfigObject::facebook_appName,
        &ZelkConfigObject::set_facebook_appName)
        .property("facebook_clientToken", &ZelkConfigObject::facebook_clientToken,
        &ZelkConfigObject::set_facebook_clientToken)
        .property("facebook_appId", &ZelkConfigObject::facebook_appId, &ZelkConfigObject::set_facebook_appId);
}

}  // namespace zelk
