/*
 * Links the Zelk hooks to the AppsFlyer service. onCreate installs an initialize slot and two ad
 * revenue handlers; the initialize call then applies consent and configuration and starts the
 * service. Attribution answers travel the other way, from the service through a receiver to
 * attributionChanged and on to the hook set for them. The event senders do not depend on the
 * component's state and go straight to the current service.
 */
#include "game/sdk/appsflyer/zelk_appsflyer.h"

#include "game/sdk/zelk.h"
#include "game/sdk/zelk_adapter_slots.h"
#include "game/sdk/zelk_config_object.h"
#include "game/sdk/zelk_run_mode.h"

#include "engine/component_registry/component_registry.h"
#include "engine/log/log.h"
#include "services/appsflyer/appsflyer_service.h"

namespace zelk {
namespace {

// With no current service the event is dropped, neither queued nor logged.
void sendEvent(const std::string& name, const services::AppsFlyerParameters& values) {
    if (auto* service = services::AppsFlyerService::current()) service->sendEvent(name, values);
}

// Revenue as the log lines write it: the shortest text that reads back as the same double.
std::string revenueText(double revenue) { return ZelkAny(revenue).dump(); }

}  // namespace

void ZelkAppsFlyer::onCreate() {
    // In editor play the hooks are left untouched, so neither initialization nor ad revenue
    // reaches this component.
    if (ZelkRunMode::editorPlay()) return;
    ZelkHooks& hooks = *Zelk::Instance();
    // The hooks can outlive this component, so they hold a handle and do nothing once it is gone.
    engine::Handle<ZelkAppsFlyer> self(this);
    hooks.ActionAttributionInit = initializeSlot(self);
    hooks.ActionAttributionAdRevenueEventMaxSdk = [self](const std::string& network, double revenue,
                                                         const std::string& currency) {
        if (self) self->SendEvent_AD_REVENUE_MAXSDK(network, revenue, currency);
    };
    hooks.ActionAttributionAdRevenueEventIronSource = [self](const std::string& network, double revenue,
                                                             const std::string& currency) {
        if (self) self->SendEvent_AD_REVENUE_IRONSOURCE(network, revenue, currency);
    };
}

void ZelkAppsFlyer::Initialize(FuncText funcPrivacyGetUserId, FuncConsent funcPrivacyGetConsentByDpsTemplateIdOrName,
                               FuncFlag, FuncFlag, FuncFlag, engine::Transform&) {
    engine::log::info("ZelSdk.Initialize start");
    // Consent is read first and stored, even if the service turns out to be missing; it is used
    // further down to choose how the user is identified.
    _hasConsent = funcPrivacyGetConsentByDpsTemplateIdOrName(DpsTemplateIdOrName());
    const ZelkHooks& hooks = Zelk::hooks();
    // Without a config object, debug mode and conversion data both stay off.
    const bool debugMode = hooks.ZelkConfigObject && hooks.ZelkConfigObject->appsflyer_debugMode();
    _devKey = hooks.ZelkConfigObject ? hooks.ZelkConfigObject->appsflyer_devKey() : std::string();
    _appsflyerGetConversionData = hooks.ZelkConfigObject && hooks.ZelkConfigObject->appsflyer_getConversionData();
    _appId.clear();
    services::AppsFlyerService* service = services::AppsFlyerService::current();
    // Nothing has been started at this point, so leaving here only keeps the values read above.
    if (!service) {
        engine::log::error("ZelSdk.Initialize no attribution service");
        return;
    }
    engine::Handle<ZelkAppsFlyer> self(this);
    // The four answers arrive whenever the service has them, possibly after this component is
    // destroyed, hence the handle check in each.
    const services::AppsFlyerConversionReceiver receiver{
        .onConversionDataSuccess = [self](const std::string& data) { if (self) self->onConversionDataSuccess(data); },
        .onConversionDataFail = [self](const std::string& error) { if (self) self->onConversionDataFail(error); },
        .onAppOpenAttribution = [self](const std::string& data) { if (self) self->onAppOpenAttribution(data); },
        .onAppOpenAttributionFailure =
            [self](const std::string& error) { if (self) self->onAppOpenAttributionFailure(error); },
    };
    // A null receiver means conversion data was not asked for in the configuration, and none of
    // the four callbacks below will then run.
    service->initSDK(_devKey, _appId, _appsflyerGetConversionData ? &receiver : nullptr);
    service->setIsDebug(debugMode);
    // Settled before startSDK so that the first data sent already follows the choice. Consent
    // decides between attaching the user id and anonymizing; the service is started either way.
    if (_hasConsent)
        service->setCustomerUserId(funcPrivacyGetUserId());
    else
        service->anonymizeUser(true);
    engine::log::info("ZelSdk.Initialize AppsFlyerAdRevenue start");
    // Ad revenue is set up ahead of the main start and shares its debug flag.
    service->startAdRevenue();
    service->setAdRevenueDebug(debugMode);
    engine::log::info("ZelSdk.Initialize AppsFlyerAdRevenue end");
    engine::log::info("ZelSdk.Initialize AppsFlyer start");
    service->startSDK();
    engine::log::info("ZelSdk.Initialize AppsFlyer end");
    engine::log::info("ZelSdk.Initialize end");
}

// Common exit of the four callbacks. If no hook is set the answer ends in the log line its caller
// has written.
void ZelkAppsFlyer::attributionChanged(const std::string& key, const std::string& value, const std::string& type) {
    if (auto& hook = Zelk::hooks().Zovuvododo.ActionZovuvododoOnAttributionChangedAppsflyer) hook(key, value, type);
}

// Install attribution result, passed on as the unparsed text received. The key is the type with
// "z_attribution_" in front, a pattern the other three callbacks keep, so listeners can tell the
// answers apart by either.
void ZelkAppsFlyer::onConversionDataSuccess(const std::string& conversionData) {
    engine::log::info("ZelSdk.onConversionDataSuccess conversionData: " + conversionData);
    attributionChanged("z_attribution_onConversionDataSuccess", conversionData, "onConversionDataSuccess");
}

// The error text takes the place of the data as the value; only key and type mark it as a failure.
void ZelkAppsFlyer::onConversionDataFail(const std::string& error) {
    engine::log::info("ZelSdk.onConversionDataFail error: " + error);
    attributionChanged("z_attribution_onConversionDataFail", error, "onConversionDataFail");
}

// Reports an app open that came through an attribution link, as opposed to the install result
// above.
void ZelkAppsFlyer::onAppOpenAttribution(const std::string& attributionData) {
    engine::log::info("ZelSdk.onAppOpenAttribution attributionData: " + attributionData);
    attributionChanged("z_attribution_onAppOpenAttribution", attributionData, "onAppOpenAttribution");
}

void ZelkAppsFlyer::onAppOpenAttributionFailure(const std::string& error) {
    engine::log::info("ZelSdk.onAppOpenAttributionFailure error: " + error);
    attributionChanged("z_attribution_onAppOpenAttributionFailure", error, "onAppOpenAttributionFailure");
}

// Differs from the ironSource variant only in its log text and the mediation network it names;
// both end in SendEvent_AD_REVENUE.
void ZelkAppsFlyer::SendEvent_AD_REVENUE_MAXSDK(const std::string& monetizationNetwork, double eventRevenue,
                                                const std::string& revenueCurrency) {
    engine::log::info("ZelSdk.SendEvent_AD_REVENUE_MAXSDK monetizationNetwork: " + monetizationNetwork +
                      " , eventRevenue: " + revenueText(eventRevenue) + " , revenueCurrency: " + revenueCurrency);
    SendEvent_AD_REVENUE(monetizationNetwork, services::MediationNetwork::ApplovinMax, eventRevenue, revenueCurrency);
}

void ZelkAppsFlyer::SendEvent_AD_REVENUE_IRONSOURCE(const std::string& monetizationNetwork, double eventRevenue,
                                                    const std::string& revenueCurrency) {
    engine::log::info("ZelSdk.SendEvent_AD_REVENUE_IRONSOURCE monetizationNetwork: " + monetizationNetwork +
                      " , eventRevenue: " + revenueText(eventRevenue) + " , revenueCurrency: " + revenueCurrency);
    SendEvent_AD_REVENUE(monetizationNetwork, services::MediationNetwork::IronSource, eventRevenue, revenueCurrency);
}

// Revenue goes through the service's dedicated ad revenue call, not sendEvent, and carries no
// extra parameters. The start and end lines are logged even when there is no service to take it.
void ZelkAppsFlyer::SendEvent_AD_REVENUE(const std::string& monetizationNetwork,
                                         services::MediationNetwork mediationNetwork, double eventRevenue,
                                         const std::string& revenueCurrency) {
    engine::log::info("ZelSdk.SendEvent_AD_REVENUE start");
    if (auto* service = services::AppsFlyerService::current())
        service->logAdRevenue(monetizationNetwork, mediationNetwork, eventRevenue, revenueCurrency, {});
    engine::log::info("ZelSdk.SendEvent_AD_REVENUE end");
}

void ZelkAppsFlyer::SendEvent_LOGIN() { sendEvent("af_login", {}); }

// Event and parameter names starting with "af_" follow AppsFlyer's predefined names, so changing
// one would turn it into a custom event or parameter. A method of "email" is sent as
// af_registration_method = "email".
void ZelkAppsFlyer::SendEvent_COMPLETE_REGISTRATION(const std::string& registrationMethod) {
    sendEvent("af_complete_registration", {{"af_registration_method", registrationMethod}});
}

// Level and score are sent as the text given, with no check that they are numbers: "12" and "3400"
// become af_level = "12" and af_score = "3400".
void ZelkAppsFlyer::SendEvent_LEVEL_ACHIEVED(const std::string& level, const std::string& score) {
    sendEvent("af_level_achieved", {{"af_level", level}, {"af_score", score}});
}

// The tutorial's name travels under af_content, while its id has a key of its own.
void ZelkAppsFlyer::SendEvent_TUTORIAL_COMPLETION(const std::string& success, const std::string& tutorialID,
                                                  const std::string& tutorialName) {
    sendEvent("af_tutorial_completion",
              {{"af_success", success}, {"af_tutorial_id", tutorialID}, {"af_content", tutorialName}});
}

// Mixes a predefined key for the description with the plain key "platform".
void ZelkAppsFlyer::SendEvent_SHARE(const std::string& description, const std::string& platform) {
    sendEvent("af_share", {{"af_description", description}, {"platform", platform}});
}

void ZelkAppsFlyer::SendEvent_INVITE(const std::string& description) {
    sendEvent("af_invite", {{"af_description", description}});
}

// A custom event: neither its name nor its parameter has the "af_" prefix.
void ZelkAppsFlyer::SendEvent_BONUS_CLAIMED(const std::string& bonusType) {
    sendEvent("bonus_claimed", {{"bonus_type", bonusType}});
}

// Makes the component available to scene files by name; it has no fields to fill, as its settings
// come from the config object during Initialize.
void registerAppsFlyerTypes() { engine::registerComponent<ZelkAppsFlyer>("ZelkAppsFlyer"); }

}  // namespace zelk
