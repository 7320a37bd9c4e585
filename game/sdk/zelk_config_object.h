#pragma once
// The asset record with every identifier and switch of the SDK: the game's id at the
// publisher's backend, the services' keys and ad-unit ids, and the flags. It is authored,
// handed to the facade by the SDK scene's initializer and read by the adapters. Keys, secret
// keys and the client token are credentials: nothing writes them to the log.
//
// A setting is a private field `_name` with a getter `name()` and a setter `set_name()` that
// only stores the value. Texts default to empty (not given), flags to false, except
// appsflyer_getConversionData, which is on.

#include "engine/assets/field_binder.h"
#include "game/sdk/zelk_config.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace zelk {

class ZelkConfigObject {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<ZelkConfigObject>& fields);
    ZelkConfigObject() = default;

    const std::string& zovuvododo_gameId() const { return _zovuvododo_gameId; }
    void set_zovuvododo_gameId(std::string value) { _zovuvododo_gameId = std::move(value); }
    bool zovuvododo_isEnabled() const { return _zovuvododo_isEnabled; }
    void set_zovuvododo_isEnabled(bool value) { _zovuvododo_isEnabled = value; }
    const std::string& usercentrics_settingsId() const { return _usercentrics_settingsId; }
    void set_usercentrics_settingsId(std::string value) { _usercentrics_settingsId = std::move(value); }
    bool usercentrics_isGeoRuleset() const { return _usercentrics_isGeoRuleset; }
    void set_usercentrics_isGeoRuleset(bool value) { _usercentrics_isGeoRuleset = value; }
    bool usercentrics_debugMode() const { return _usercentrics_debugMode; }
    void set_usercentrics_debugMode(bool value) { _usercentrics_debugMode = value; }
    const std::string& adjust_appToken() const { return _adjust_appToken; }
    void set_adjust_appToken(std::string value) { _adjust_appToken = std::move(value); }
    const std::string& adjust_firstLaunchEventToken() const { return _adjust_firstLaunchEventToken; }
    void set_adjust_firstLaunchEventToken(std::string value) {
        _adjust_firstLaunchEventToken = std::move(value);
    }
    bool adjust_debugMode() const { return _adjust_debugMode; }
    void set_adjust_debugMode(bool value) { _adjust_debugMode = value; }
    const std::string& appsflyer_devKey() const { return _appsflyer_devKey; }
    void set_appsflyer_devKey(std::string value) { _appsflyer_devKey = std::move(value); }
    const std::string& appsflyer_iosAppId() const { return _appsflyer_iosAppId; }
    void set_appsflyer_iosAppId(std::string value) { _appsflyer_iosAppId = std::move(value); }
    bool appsflyer_getConversionData() const { return _appsflyer_getConversionData; }
    void set_appsflyer_getConversionData(bool value) { _appsflyer_getConversionData = value; }
    bool appsflyer_debugMode() const { return _appsflyer_debugMode; }
    void set_appsflyer_debugMode(bool value) { _appsflyer_debugMode = value; }
    const std::string& ironsource_appKeyAndroid() const { return _ironsource_appKeyAndroid; }
    void set_ironsource_appKeyAndroid(std::string value) { _ironsource_appKeyAndroid = std::move(value); }
    const std::string& ironsource_appKeyIos() const { return _ironsource_appKeyIos; }
    void set_ironsource_appKeyIos(std::string value) { _ironsource_appKeyIos = std::move(value); }
    bool ironsource_enableAdmob() const { return _ironsource_enableAdmob; }
    void set_ironsource_enableAdmob(bool value) { _ironsource_enableAdmob = value; }
    const std::string& ironsource_admobAppIdAndroid() const { return _ironsource_admobAppIdAndroid; }
    void set_ironsource_admobAppIdAndroid(std::string value) {
        _ironsource_admobAppIdAndroid = std::move(value);
    }
    const std::string& ironsource_admobAppIdIos() const { return _ironsource_admobAppIdIos; }
    void set_ironsource_admobAppIdIos(std::string value) { _ironsource_admobAppIdIos = std::move(value); }
    const std::string& firebase_googleServicesJson() const { return _firebase_googleServicesJson; }
    void set_firebase_googleServicesJson(std::string value) {
        _firebase_googleServicesJson = std::move(value);
    }
    const std::string& firebase_googleServicesPlist() const { return _firebase_googleServicesPlist; }
    void set_firebase_googleServicesPlist(std::string value) {
        _firebase_googleServicesPlist = std::move(value);
    }
    const std::string& gameanalytics_androidSecretKey() const { return _gameanalytics_androidSecretKey; }
    void set_gameanalytics_androidSecretKey(std::string value) {
        _gameanalytics_androidSecretKey = std::move(value);
    }
    const std::string& gameanalytics_androidGameKey() const { return _gameanalytics_androidGameKey; }
    void set_gameanalytics_androidGameKey(std::string value) {
        _gameanalytics_androidGameKey = std::move(value);
    }
    const std::string& gameanalytics_iosSecretKey() const { return _gameanalytics_iosSecretKey; }
    void set_gameanalytics_iosSecretKey(std::string value) { _gameanalytics_iosSecretKey = std::move(value); }
    const std::string& gameanalytics_iosGameKey() const { return _gameanalytics_iosGameKey; }
    void set_gameanalytics_iosGameKey(std::string value) { _gameanalytics_iosGameKey = std::move(value); }
    const std::string& maxsdk_adUnitIosRewarded() const { return _maxsdk_adUnitIosRewarded; }
    void set_maxsdk_adUnitIosRewarded(std::string value) { _maxsdk_adUnitIosRewarded = std::move(value); }
    const std::string& maxsdk_adUnitIosInterstitial() const { return _maxsdk_adUnitIosInterstitial; }
    void set_maxsdk_adUnitIosInterstitial(std::string value) {
        _maxsdk_adUnitIosInterstitial = std::move(value);
    }
    const std::string& maxsdk_adUnitIosBanner() const { return _maxsdk_adUnitIosBanner; }
    void set_maxsdk_adUnitIosBanner(std::string value) { _maxsdk_adUnitIosBanner = std::move(value); }
    const std::string& maxsdk_adUnitAndroidRewarded() const { return _maxsdk_adUnitAndroidRewarded; }
    void set_maxsdk_adUnitAndroidRewarded(std::string value) {
        _maxsdk_adUnitAndroidRewarded = std::move(value);
    }
    const std::string& maxsdk_adUnitAndroidInterstitial() const { return _maxsdk_adUnitAndroidInterstitial; }
    void set_maxsdk_adUnitAndroidInterstitial(std::string value) {
        _maxsdk_adUnitAndroidInterstitial = std::move(value);
    }
    const std::string& maxsdk_adUnitAndroidBanner() const { return _maxsdk_adUnitAndroidBanner; }
    void set_maxsdk_adUnitAndroidBanner(std::string value) { _maxsdk_adUnitAndroidBanner = std::move(value); }
    const std::string& maxsdk_applovinSdkKey() const { return _maxsdk_applovinSdkKey; }
    void set_maxsdk_applovinSdkKey(std::string value) { _maxsdk_applovinSdkKey = std::move(value); }
    bool maxsdk_enableAdmob() const { return _maxsdk_enableAdmob; }
    void set_maxsdk_enableAdmob(bool value) { _maxsdk_enableAdmob = value; }
    const std::string& maxsdk_admobAppIdAndroid() const { return _maxsdk_admobAppIdAndroid; }
    void set_maxsdk_admobAppIdAndroid(std::string value) { _maxsdk_admobAppIdAndroid = std::move(value); }
    const std::string& maxsdk_admobAppIdIos() const { return _maxsdk_admobAppIdIos; }
    void set_maxsdk_admobAppIdIos(std::string value) { _maxsdk_admobAppIdIos = std::move(value); }
    const std::string& facebook_appName() const { return _facebook_appName; }
    void set_facebook_appName(std::string value) { _facebook_appName = std::move(value); }
    const std::string& facebook_clientToken() const { return _facebook_clientToken; }
    void set_facebook_clientToken(std::string value) { _facebook_clientToken = std::move(value); }
    const std::string& facebook_appId() const { return _facebook_appId; }
    void set_facebook_appId(std::string value) { _facebook_appId = std::move(value); }

    void SetZovuvododoGameId(std::string zelk_gameId) { _zovuvododo_gameId = std::move(zelk_gameId); }
    // The 31 settings the JSON document carries.
    ZelkConfig ToZelkConfig() const;
    // Copies the document's 31 settings; a flag without a value becomes false. The game id,
    // the debug flags and the conversion-data switch keep their values.
    void FromZelkConfig(const ZelkConfig& zelkConfig);
    // Empties every text, the game id included, and turns off the four service switches; the
    // debug flags and the conversion-data switch keep their values.
    void Clear();

    // The record's file form: every setting under its name, in declaration order. Reading
    // keeps the default of a missing key and of a value of the wrong kind (logged by key).
    nlohmann::ordered_json toJson() const;
    static ZelkConfigObject fromJson(const nlohmann::ordered_json& record);

private:
    friend struct ZelkConfigObjectSettings;

    std::string _zovuvododo_gameId;
    bool _zovuvododo_isEnabled = false;
    std::string _usercentrics_settingsId;
    bool _usercentrics_isGeoRuleset = false;
    bool _usercentrics_debugMode = false;
    std::string _adjust_appToken;
    std::string _adjust_firstLaunchEventToken;
    bool _adjust_debugMode = false;
    std::string _appsflyer_devKey;
    std::string _appsflyer_iosAppId;
    bool _appsflyer_getConversionData = true;
    bool _appsflyer_debugMode = false;
    std::string _ironsource_appKeyAndroid;
    std::string _ironsource_appKeyIos;
    bool _ironsource_enableAdmob = false;
    std::string _ironsource_admobAppIdAndroid;
    std::string _ironsource_admobAppIdIos;
    std::string _firebase_googleServicesJson;
    std::string _firebase_googleServicesPlist;
    std::string _gameanalytics_androidSecretKey;
    std::string _gameanalytics_androidGameKey;
    std::string _gameanalytics_iosSecretKey;
    std::string _gameanalytics_iosGameKey;
    std::string _maxsdk_adUnitIosRewarded;
    std::string _maxsdk_adUnitIosInterstitial;
    std::string _maxsdk_adUnitIosBanner;
    std::string _maxsdk_adUnitAndroidRewarded;
    std::string _maxsdk_adUnitAndroidInterstitial;
    std::string _maxsdk_adUnitAndroidBanner;
    std::string _maxsdk_applovinSdkKey;
    bool _maxsdk_enableAdmob = false;
    std::string _maxsdk_admobAppIdAndroid;
    std::string _maxsdk_admobAppIdIos;
    std::string _facebook_appName;
    std::string _facebook_clientToken;
    std::string _facebook_appId;
};

}  // namespace zelk
