#pragma once
// Every SDK setting, declared once. Each line is X(kind, name, default, scope):
//   kind     Text (a std::string, empty means not given) or Flag (a bool)
//   name     the member name and JSON key everywhere: the record's field `_name`, its getter
//            `name()` and setter `set_name()`, the record's file key and the document's key
//   default  the value of a new record
//   scope    Shared: carried by the JSON document (ZelkConfig) and emptied by Clear();
//            Record: only in the record (the game id, the debug flags, the conversion-data
//            switch); Clear() still empties a Record text, never a Record flag
// The order is the order of the files and of the document.

#define ZELK_SETTINGS(X)                                      \
    X(Text, zovuvododo_gameId, "", Record)                    \
    X(Flag, zovuvododo_isEnabled, false, Shared)              \
    X(Text, usercentrics_settingsId, "", Shared)              \
    X(Flag, usercentrics_isGeoRuleset, false, Shared)         \
    X(Flag, usercentrics_debugMode, false, Record)            \
    X(Text, adjust_appToken, "", Shared)                      \
    X(Text, adjust_firstLaunchEventToken, "", Shared)         \
    X(Flag, adjust_debugMode, false, Record)                  \
    X(Text, appsflyer_devKey, "", Shared)                     \
    X(Text, appsflyer_iosAppId, "", Shared)                   \
    X(Flag, appsflyer_getConversionData, true, Record)        \
    X(Flag, appsflyer_debugMode, false, Record)               \
    X(Text, ironsource_appKeyAndroid, "", Shared)             \
    X(Text, ironsource_appKeyIos, "", Shared)                 \
    X(Flag, ironsource_enableAdmob, false, Shared)            \
    X(Text, ironsource_admobAppIdAndroid, "", Shared)         \
    X(Text, ironsource_admobAppIdIos, "", Shared)             \
    X(Text, firebase_googleServicesJson, "", Shared)          \
    X(Text, firebase_googleServicesPlist, "", Shared)         \
    X(Text, gameanalytics_androidSecretKey, "", Shared)       \
    X(Text, gameanalytics_androidGameKey, "", Shared)         \
    X(Text, gameanalytics_iosSecretKey, "", Shared)           \
    X(Text, gameanalytics_iosGameKey, "", Shared)             \
    X(Text, maxsdk_adUnitIosRewarded, "", Shared)             \
    X(Text, maxsdk_adUnitIosInterstitial, "", Shared)         \
    X(Text, maxsdk_adUnitIosBanner, "", Shared)               \
    X(Text, maxsdk_adUnitAndroidRewarded, "", Shared)         \
    X(Text, maxsdk_adUnitAndroidInterstitial, "", Shared)     \
    X(Text, maxsdk_adUnitAndroidBanner, "", Shared)           \
    X(Text, maxsdk_applovinSdkKey, "", Shared)                \
    X(Flag, maxsdk_enableAdmob, false, Shared)                \
    X(Text, maxsdk_admobAppIdAndroid, "", Shared)             \
    X(Text, maxsdk_admobAppIdIos, "", Shared)                 \
    X(Text, facebook_appName, "", Shared)                     \
    X(Text, facebook_clientToken, "", Shared)                 \
    X(Text, facebook_appId, "", Shared)
