/*
 * Empties the facade's hook table in place, so that a test can start from the state of a new one.
 */
#include "game/sdk/zelk_hooks.h"

#include <nlohmann/json.hpp>

namespace zelk {

// Has to name each slot of ZelkHooks: one added there but not here would keep its handler for the
// next test. The facade object itself stays, and so do the listeners on its events, which belong
// to Zelk and not to this table.
void ZelkHooks::resetHooksForTests() {
    // Drops this table's share of the record; the record lives on while another owner holds it.
    ZelkConfigObject = nullptr;
    FuncPrivacyGdprPopup = {};
    FuncPrivacyAttPopup = {};
    FuncPrivacyGetConsentByDpsTemplateIdOrName = {};
    FuncPrivacyGetUserId = {};
    FuncPrivacyGetCcpaFlag = {};
    FuncPrivacyGetCoppaFlag = {};
    FuncPrivacyGetAttFlag = {};
    ActionAttributionInit = {};
    ActionAttributionAdRevenueEventIronSource = {};
    ActionAttributionAdRevenueEventMaxSdk = {};
    ActionsSocialsInit.clear();
    ActionMediationInit = {};
    ActionMediationInitAsync = {};
    ActionMediationShowBanner = {};
    ActionMediationDestroyBanner = {};
    ActionMediationHasInterstitial = {};
    ActionMediationShowInterstitial = {};
    ActionMediationHasRewarded = {};
    ActionMediationShowRewarded = {};
    ActionsAnalyticsInit.clear();
    ActionsAnalyticsInitAsync.clear();
    ActionsAnalyticsLevelStart.clear();
    ActionsAnalyticsLevelComplete.clear();
    ActionsAnalyticsLevelFail.clear();
    ActionsAnalyticsCustomEvent.clear();
    ActionsAnalyticsCustomEventDictionary.clear();
    FunctionRemoteConfigsRefresh = {};
    FunctionRemoteConfigsGet = {};
    // The backend client's slots sit in a nested struct and are emptied one by one like the rest.
    Zovuvododo::ActionZovuvododoOnAdRevenueEarnedMax = {};
    Zovuvododo::ActionZovuvododoOnAdRevenueEarnedIronsource = {};
    Zovuvododo::ActionZovuvododoOnAttributionChangedAppsflyer = {};
    Zovuvododo::ActionZovuvododoOnAttributionChangedAdjust = {};
}

}  // namespace zelk
