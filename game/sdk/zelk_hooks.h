#pragma once
// The facade's hook table: slots owned by the facade instance, which the service adapters
// fill when they are created (`Zelk::Instance()->ActionMediationShowRewarded = ...`) and which
// the facade calls during its start sequence and when it forwards the game's calls. Single
// slots start empty; lists start empty and only grow, in the order the adapters were created.
// A new facade (a new world) starts with an empty table. Everything here is used on the main
// thread only.
//
// The privacy arguments every adapter initialisation receives, in this order: the user-id
// function, the consent lookup (consent template id or data-processor name -> consented),
// the CCPA opt-out function, the COPPA flag function, the app-tracking flag function and the
// transform of the facade's object, under which adapters may hang their own objects. The
// functions always answer: before a consent adapter registers they say "no consent".

#include "engine/routine/routine.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace zelk {

class ZelkConfigObject;

// Any value an adapter passes or answers: whole numbers, fractions, text, flags, objects,
// arrays or null, as JSON holds them.
using ZelkAny = nlohmann::ordered_json;
// Event parameters, kept in the order they were added.
using ZelkParameters = nlohmann::ordered_map<std::string, ZelkAny, std::less<std::string>,
                                             std::allocator<std::pair<const std::string, ZelkAny>>>;

using FuncText = std::function<std::string()>;
using FuncConsent = std::function<bool(const std::string& dpsTemplateIdOrName)>;
using FuncFlag = std::function<bool()>;

using ZelkPrivacyInit =
    std::function<void(FuncText getUserId, FuncConsent getConsentByDpsTemplateIdOrName, FuncFlag getCcpaFlag,
                       FuncFlag getCoppaFlag, FuncFlag getAttFlag, engine::Transform& zelkTransform)>;
// The routine must end, also when its service fails: the start sequence waits for it.
using ZelkPrivacyInitAsync = std::function<engine::Routine(
    FuncText getUserId, FuncConsent getConsentByDpsTemplateIdOrName, FuncFlag getCcpaFlag,
    FuncFlag getCoppaFlag, FuncFlag getAttFlag, engine::Transform& zelkTransform)>;
using ZelkPopup = std::function<engine::Routine(engine::Transform& zelkTransform)>;

using ZelkOnSuccess = std::function<void()>;
using ZelkOnFail = std::function<void(const std::string& reason)>;
// Either action may be empty: the caller left it out.
using ZelkMediationCall = std::function<void(ZelkOnSuccess onSuccess, ZelkOnFail onFail)>;

using ZelkAdRevenueEvent =
    std::function<void(const std::string& network, double revenue, const std::string& currency)>;

// One paid impression as the mediation adapter reports it. An ironSource report carries only
// the fields up to creativeId.
struct ZelkAdRevenue {
    std::string platform;
    std::string adType;
    std::string adUnitId;
    std::string placement;
    double revenue = 0;
    std::string precision;
    std::string network;
    std::string networkPlacement;
    std::string dspName;
    std::string creativeId;
    std::string waterfallName;
    std::string testName;
    int64_t latency = 0;  // milliseconds
    std::vector<std::pair<std::string, int64_t>>
        latencyNetwork;  // network -> milliseconds, in response order
};

// Attribution data of an Adjust tracker.
struct ZelkAdjustAttribution {
    std::string trackerToken;
    std::string trackerName;
    std::string network;
    std::string campaign;
    std::string adgroup;
    std::string creative;
    std::string clickLabel;
    std::string adid;
    std::string costType;
    double costAmount = 0;
    std::string costCurrency;
    std::string fbInstallReferrer;
};

struct ZelkHooks {
    // Handed over by the SDK scene's initializer before any adapter is created.
    std::shared_ptr<const zelk::ZelkConfigObject> ZelkConfigObject;

    ZelkPopup FuncPrivacyGdprPopup;
    ZelkPopup FuncPrivacyAttPopup;  // no adapter fills it; never called
    FuncConsent FuncPrivacyGetConsentByDpsTemplateIdOrName;
    FuncText FuncPrivacyGetUserId;
    FuncFlag FuncPrivacyGetCcpaFlag;
    FuncFlag FuncPrivacyGetCoppaFlag;
    FuncFlag FuncPrivacyGetAttFlag;

    ZelkPrivacyInit ActionAttributionInit;
    ZelkAdRevenueEvent ActionAttributionAdRevenueEventIronSource;
    ZelkAdRevenueEvent ActionAttributionAdRevenueEventMaxSdk;

    std::vector<ZelkPrivacyInit> ActionsSocialsInit;

    ZelkPrivacyInit ActionMediationInit;  // preferred over the async slot when both are set
    ZelkPrivacyInitAsync ActionMediationInitAsync;
    std::function<void()> ActionMediationShowBanner;
    std::function<void()> ActionMediationDestroyBanner;
    ZelkMediationCall ActionMediationHasInterstitial;
    ZelkMediationCall ActionMediationShowInterstitial;
    ZelkMediationCall ActionMediationHasRewarded;
    ZelkMediationCall ActionMediationShowRewarded;

    std::vector<ZelkPrivacyInit> ActionsAnalyticsInit;
    std::vector<ZelkPrivacyInitAsync> ActionsAnalyticsInitAsync;  // awaited one after another
    std::vector<std::function<void(int level)>> ActionsAnalyticsLevelStart;
    std::vector<std::function<void(int level)>> ActionsAnalyticsLevelComplete;
    std::vector<std::function<void(int level)>> ActionsAnalyticsLevelFail;
    // NaN is the mark for "no value".
    std::vector<std::function<void(const std::string& key, float value)>>
        ActionsAnalyticsCustomEvent;
    std::vector<std::function<void(const std::string& key, const ZelkParameters& parameters)>>
        ActionsAnalyticsCustomEventDictionary;

    std::function<engine::Routine()> FunctionRemoteConfigsRefresh;
    std::function<ZelkAny(const std::string& key, const ZelkAny& defaultValue)>
        FunctionRemoteConfigsGet;

    // Slots of the publisher's own backend client, raised by the other adapters.
    struct ZovuvododoSlots {
        std::function<void(const ZelkAdRevenue&)> ActionZovuvododoOnAdRevenueEarnedMax;
        std::function<void(const ZelkAdRevenue&)> ActionZovuvododoOnAdRevenueEarnedIronsource;
        std::function<void(const std::string& key, const std::string& value,
                                         const std::string& type)>
            ActionZovuvododoOnAttributionChangedAppsflyer;
        std::function<void(const ZelkAdjustAttribution&)>
            ActionZovuvododoOnAttributionChangedAdjust;
    };
    ZovuvododoSlots Zovuvododo;
};

}  // namespace zelk
