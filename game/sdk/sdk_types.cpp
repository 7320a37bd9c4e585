#include "game/sdk/sdk_types.h"

#include "game/sdk/zelk_config_object.h"
#include "game/sdk/zelk_initializer.h"

#include "engine/assets/record_types.h"
#include "engine/component_registry/component_registry.h"

namespace zelk {

void registerSdkTypes() {
    engine::registerRecord<ZelkConfigObject>("ZelkConfigObject")
        .property("zovuvododo_gameId", &ZelkConfigObject::zovuvododo_gameId,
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
    engine::registerComponent<ZelkInitializer>("ZelkInitializer")
        .field("zelkConfigObject", &ZelkInitializer::zelkConfigObject);
}

}  // namespace zelk
