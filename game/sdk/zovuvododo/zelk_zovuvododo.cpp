/*
 * Connects the SDK's hooks to the publisher's backend through ZovuvododoApi. onCreate fills the
 * slots, InitializeAsync opens a session, and its answer stores the ids that later requests send
 * along. Level, ad-revenue and attribution calls shape their data into parameters and end in
 * CustomEvent or HandleAttribution, which start a request and log its outcome. ShouldExecute gates
 * the sending calls, so data that arrives before the session is dropped, not queued. Remote values
 * are read from the last fetched map, without a request.
 */
#include "game/sdk/zovuvododo/zelk_zovuvododo.h"

#include "game/sdk/zelk.h"
#include "game/sdk/zelk_adapter_slots.h"
#include "game/sdk/zelk_config_object.h"
#include "game/sdk/zelk_run_mode.h"
#include "game/sdk/zovuvododo/zovuvododo_api.h"

#include "engine/app/application.h"
#include "engine/log/log.h"
#include "engine/platform/platform.h"

#include <charconv>
#include <cstdlib>

namespace zelk {
namespace {

// What the application's settings say about it, as the session request names them.
constexpr const char* kCompanyName = "Tandemo";
constexpr const char* kProductName = "Candy Factory";
constexpr const char* kIdentifier = "com.tandemo.candyfactory";

// A float as the JSON number it reads as: 0.1f goes out as 0.1, not as 0.10000000149011612.
ZelkAny floatValue(float value) {
    // The shortest text of a float, such as -1.1754944e-38, fills about half of the buffer, which
    // leaves room for the closing zero that strtod needs.
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    *end = '\0';
    return ZelkAny(std::strtod(text, nullptr));
}

// The first ten keys of an ad-revenue event, which both mediation services report.
ZelkParameters impressionParameters(const ZelkAdRevenue& r, ZelkAny platform, ZelkAny dspName, ZelkAny creativeId) {
    // The platform, dspName and creativeId come in as ZelkAny so that a caller can pass null for
    // one it does not have.
    ZelkParameters parameters;
    parameters["platform"] = std::move(platform);
    parameters["adType"] = r.adType;
    parameters["adUnitId"] = r.adUnitId;
    parameters["placement"] = r.placement;
    parameters["revenue"] = r.revenue;
    parameters["precision"] = r.precision;
    parameters["network"] = r.network;
    parameters["networkPlacement"] = r.networkPlacement;
    parameters["dspName"] = std::move(dspName);
    parameters["creativeId"] = std::move(creativeId);
    return parameters;
}

}  // namespace

// Asked again by each ShouldExecute, not just on creation, so turning editor play on or calling
// SwitchOffForRun(true) later also stops the calls. A missing configuration record counts as off.
bool ZelkZovuvododo::switchedOn() {
    if (ZelkRunMode::editorPlay() || _switchedOffForRun) return false;
    const ZelkHooks& hooks = Zelk::hooks();
    return hooks.ZelkConfigObject && hooks.ZelkConfigObject->zovuvododo_isEnabled();
}

void ZelkZovuvododo::onCreate() {
    // A switched-off adapter leaves the slots untouched, so the start sequence gets no routine
    // from it.
    if (!switchedOn()) return;
    ZelkHooks& hooks = *Zelk::Instance();
    // The slots hold a handle instead of a bare pointer because they can outlive the component:
    // once it is gone the handle tests false, and the call does nothing or gives back the default.
    engine::Handle<ZelkZovuvododo> self(this);
    hooks.ActionsAnalyticsInitAsync.push_back(initializeAsyncSlot(self));
    fillAnalyticsEventSlots(hooks, self);
    // The two remote-configuration hooks are single slots, so an adapter that assigns them later
    // replaces this one, while the list above gains an entry.
    hooks.FunctionRemoteConfigsRefresh = [self] { return self ? self->RefreshRemoteConfigs() : engine::Routine(); };
    hooks.FunctionRemoteConfigsGet = [self](const std::string& key, const ZelkAny& defaultValue) {
        return self ? self->GetRemoteConfig(key, defaultValue) : defaultValue;
    };
    hooks.Zovuvododo.ActionZovuvododoOnAttributionChangedAdjust = [self](const ZelkAdjustAttribution& a) {
        if (self) self->OnAttributionChangedAdjust(a);
    };
    hooks.Zovuvododo.ActionZovuvododoOnAttributionChangedAppsflyer =
        [self](const std::string& key, const std::string& value, const std::string& type) {
            if (self) self->OnAttributionChangedAppsflyer(key, value, type);
        };
    hooks.Zovuvododo.ActionZovuvododoOnAdRevenueEarnedIronsource = [self](const ZelkAdRevenue& r) {
        if (self) self->OnAdRevenueEarnedIronsource(r);
    };
    hooks.Zovuvododo.ActionZovuvododoOnAdRevenueEarnedMax = [self](const ZelkAdRevenue& r) {
        if (self) self->OnAdRevenueEarnedMax(r);
    };
}

// _initialized says only that the session request was answered; a failed one sets both flags,
// which keeps the adapter silent.
bool ZelkZovuvododo::ShouldExecute() const { return _initialized && !_initializedWithErrors && switchedOn(); }

std::optional<std::string> ZelkZovuvododo::AdvertisingIdAndroid() {
    const std::string& id = engine::Platform::current().device().advertisingId;
    if (id.empty()) return std::nullopt;
    return id;
}

bool ZelkZovuvododo::LimitAdTrackingAndroid() { return engine::Platform::current().device().limitAdTracking; }

engine::Routine ZelkZovuvododo::InitializeAsync(FuncText, FuncConsent funcPrivacyGetConsentByDpsTemplateIdOrName,
                                                FuncFlag, FuncFlag, FuncFlag, engine::Transform&) {
    // Holds the sending calls off until the new session answers, also when this routine runs a
    // second time.
    _initialized = false;
    if (!switchedOn()) co_return;
    engine::log::info("ZelSdk.InitializeAsync start");
    _hasConsent = funcPrivacyGetConsentByDpsTemplateIdOrName &&
                  funcPrivacyGetConsentByDpsTemplateIdOrName(DpsTemplateIdOrName());

    // Kept in the coroutine's frame, because NewSessionRequest takes it by reference and the facts
    // must stay alive while the request is awaited.
    const engine::DeviceFacts device = engine::Platform::current().device();
    _platform = device.platform;
    _buildVersion = engine::Application::versionText();
    bool trackingEnabled = true;
    std::optional<std::string> advertisingId;
    // The advertising id is read only with consent and with tracking not limited; otherwise the
    // request carries none.
    if (_hasConsent) {
        const bool limited = LimitAdTrackingAndroid();
        trackingEnabled = !limited;
        if (!limited) advertisingId = AdvertisingIdAndroid();
    }

    // The loop after this covers a request routine that ends before one of its callbacks has run.
    // Both callbacks set _initialized, so a failed session also lets the start sequence go on.
    co_await NewSessionRequest(device, trackingEnabled, advertisingId);
    while (!_initialized) co_await engine::realSeconds(0.1f);
    engine::log::info("ZelSdk.InitializeAsync end");
}

// Kept out of the routine above: g++ 12 mishandles lambdas built inside a coroutine's co_await.
engine::Routine ZelkZovuvododo::NewSessionRequest(const engine::DeviceFacts& device, bool trackingEnabled,
                                                  const std::optional<std::string>& advertisingId) {
    engine::Handle<ZelkZovuvododo> self(this);
    // Hands back the API's routine without being a coroutine itself. The record is read without a
    // null test, which relies on switchedOn() having passed in InitializeAsync with no suspension
    // since. With _buildVersion "1.2.0" the two composed texts are "factory-1.2.0" and
    // "factory-engine 1.2.0".
    return ZovuvododoApi::NewSession(
        Zelk::hooks().ZelkConfigObject->zovuvododo_gameId(), _platform, _buildVersion, kCompanyName, kProductName,
        kIdentifier, "factory-" + _buildVersion, "factory-engine " + _buildVersion, device.deviceUniqueIdentifier,
        trackingEnabled, advertisingId, device.installerName, device.systemLanguage, device.deviceModel,
        device.deviceName, device.operatingSystem, device.systemMemorySize, device.processorCount,
        device.processorFrequency, device.processorType, device.graphicsDeviceName, device.graphicsDeviceType,
        device.graphicsDeviceVendor, device.graphicsDeviceVersion, device.graphicsMemorySize,
        device.graphicsMultiThreaded, device.graphicsShaderLevel,
        [self](const ZovuvododoResponseNewSession& session) {
            if (!self) return;
            engine::log::info("ZelSdk.InitializeAsync NewSession GaID: " + session.GaID + " , BuID: " +
                              session.BuID + " , DeID: " + session.DeID + " , GeID: " + session.GeID +
                              " , SeID: " + session.SeID + " , SeNo: " + std::to_string(session.SeNo));
            self->_gaid = session.GaID;
            self->_buid = session.BuID;
            self->_deid = session.DeID;
            self->_geid = session.GeID;
            self->_seid = session.SeID;
            self->_seno = session.SeNo;
            // Ends the wait in InitializeAsync and, with the error flag cleared, opens
            // ShouldExecute, so the ids above must be in place first.
            self->_initialized = true;
            self->_initializedWithErrors = false;
        },
        [self](const ZovuvododoResponse& error) {
            if (!self) return;
            engine::log::info("ZelSdk.InitializeAsync NewSession Error: " + error.Error);
            // A failure counts as answered too, or InitializeAsync would go on waiting.
            self->_initialized = true;
            self->_initializedWithErrors = true;
        });
}

// The level travels as a float, which is exact up to 16777216: level 12 is sent as 12.0, but
// 16777217 would go out as 16777216.
void ZelkZovuvododo::LevelStart(int level) { CustomEvent("z_level_start", float(level)); }
void ZelkZovuvododo::LevelComplete(int level) { CustomEvent("z_level_complete", float(level)); }
void ZelkZovuvododo::LevelFail(int level) { CustomEvent("z_level_fail", float(level)); }

void ZelkZovuvododo::CustomEvent(const std::string& key, float value) {
    if (!ShouldExecute()) return;
    ZelkParameters parameters;
    // NaN is the default argument and means no value, so the event goes out with empty parameters.
    // A 0 is a real value and is sent.
    if (!std::isnan(value)) parameters["value"] = floatValue(value);
    CustomEvent(key, parameters);
}

void ZelkZovuvododo::CustomEvent(const std::string& key, const ZelkParameters& parameters) {
    // Tested here as well, because this overload is public and can be called directly.
    if (!ShouldExecute()) return;
    const std::string text = ZovuvododoApi::JsonText(parameters);
    engine::log::info("ZelSdk.CustomEvent key: " + key + " , value: " + text);
    // The callbacks own copies of key and text and do not touch the component, so they need no
    // handle even if the answer comes after it is gone.
    startRoutine(ZovuvododoApi::CustomEvent(
        _gaid, _seid, key, parameters,
        [key, text](const ZovuvododoResponseCustomEvent&) {
            engine::log::info("ZelSdk.CustomEvent success key: " + key + " , value: " + text);
        },
        [key, text](const ZovuvododoResponse& error) {
            engine::log::info("ZelSdk.CustomEvent error key: " + key + " , value: " + text + " , error: " +
                              error.Error);
        }));
}

// Sends the data with four of the session's ids, where CustomEvent sends two. A failure is only
// logged; nothing here sends the data again.
void ZelkZovuvododo::HandleAttribution(const ZelkParameters& parameters) {
    if (!ShouldExecute()) return;
    const std::string text = ZovuvododoApi::JsonText(parameters);
    engine::log::info("ZelSdk.HandleAttribution value: " + text);
    startRoutine(ZovuvododoApi::HandleAttribution(
        _gaid, _buid, _deid, _seid, parameters,
        [text](const ZovuvododoResponseHandleAttribution&) {
            engine::log::info("ZelSdk.HandleAttribution success value: " + text);
        },
        [text](const ZovuvododoResponse& error) {
            engine::log::info("ZelSdk.HandleAttribution error value: " + text + " , error: " + error.Error);
        }));
}

void ZelkZovuvododo::OnAttributionChangedAppsflyer(const std::string&, const std::string& value,
                                                   const std::string& type) {
    if (!ShouldExecute()) return;
    // Conversion data comes as the text of a JSON object; a text that is no JSON (the failure
    // callbacks pass plain error texts) goes on as that text.
    ZelkAny decoded = ZelkAny::parse(value, nullptr, false);
    ZelkParameters parameters;
    // For example, {"a":1} is sent as an object and timeout as a string. Other valid JSON is
    // decoded too, so 404 becomes a number; an empty text does not parse and stays an empty
    // string.
    parameters["value"] = decoded.is_discarded() ? ZelkAny(value) : std::move(decoded);
    parameters["type"] = type;
    HandleAttribution(parameters);
}

void ZelkZovuvododo::OnAttributionChangedAdjust(const ZelkAdjustAttribution& a) {
    if (!ShouldExecute()) return;
    // Each field is copied under its own name without a test for empty ones, so the twelve keys
    // are set on each change.
    ZelkParameters parameters;
    parameters["trackerToken"] = a.trackerToken;
    parameters["trackerName"] = a.trackerName;
    parameters["network"] = a.network;
    parameters["campaign"] = a.campaign;
    parameters["adgroup"] = a.adgroup;
    parameters["creative"] = a.creative;
    parameters["clickLabel"] = a.clickLabel;
    parameters["adid"] = a.adid;
    parameters["costType"] = a.costType;
    parameters["costAmount"] = a.costAmount;
    parameters["costCurrency"] = a.costCurrency;
    parameters["fbInstallReferrer"] = a.fbInstallReferrer;
    HandleAttribution(parameters);
}

void ZelkZovuvododo::OnAdRevenueEarnedMax(const ZelkAdRevenue& r) {
    if (!ShouldExecute()) return;
    // Starts as an object so that an impression without network latencies sends {} and not null.
    ZelkAny latencyNetwork = ZelkAny::object();
    for (const auto& [network, milliseconds] : r.latencyNetwork) latencyNetwork[network] = milliseconds;
    // Four more keys join the ten shared ones below. An empty dspName or creativeId stays an empty
    // string here.
    ZelkParameters parameters = impressionParameters(r, "MAX", r.dspName, r.creativeId);
    parameters["waterfallName"] = r.waterfallName;
    parameters["testName"] = r.testName;
    parameters["latency"] = r.latency;
    parameters["latencyNetwork"] = std::move(latencyNetwork);
    CustomEvent("z_ad_revenue_max", parameters);
}

void ZelkZovuvododo::OnAdRevenueEarnedIronsource(const ZelkAdRevenue& r) {
    if (!ShouldExecute()) return;
    // The demand-side platform and the creative default to none.
    auto orNone = [](const std::string& text) { return text.empty() ? ZelkAny(nullptr) : ZelkAny(text); };
    // Unlike the MAX event, the platform is taken from the impression itself, and an empty dspName
    // or creativeId is sent as null.
    CustomEvent("z_ad_revenue_ironsource",
                impressionParameters(r, ZelkAny(r.platform), orNone(r.dspName), orNone(r.creativeId)));
}

engine::Routine ZelkZovuvododo::RefreshRemoteConfigs() {
    if (!ShouldExecute()) co_return;
    engine::log::info("ZelSdk.RefreshRemoteConfigs");
    // Waits for the request routine alone, without a loop for the answer as in InitializeAsync.
    co_await RemoteConfigRequest();
}

engine::Routine ZelkZovuvododo::RemoteConfigRequest() {
    engine::Handle<ZelkZovuvododo> self(this);
    return ZovuvododoApi::HandleRemoteConfig(
        _gaid, _buid, _deid, _geid, _seid, _seno, _platform, _buildVersion,
        [self](const ZovuvododoResponseHandleRemoteConfig& config) {
            if (!self) return;
            ZelkParameters shown;
            for (const auto& [key, value] : config.Rc) shown[key] = value;
            engine::log::info(std::string("ZelSdk.RefreshRemoteConfigs success T: ") + (config.T ? "True" : "False") +
                              " , ExID: " + config.ExID + " , ExIDX: " + config.ExIDX +
                              " , Rc: " + ZovuvododoApi::JsonText(shown));
            self->_t = config.T;
            self->_exid = config.ExID;
            self->_exidx = config.ExIDX;
            // Replaces the whole map, so a key that is absent from the new answer goes back to the
            // caller's default.
            self->_rc = config.Rc;
        },
        [](const ZovuvododoResponse& error) {
            // Nothing is stored on an error, so values from an earlier fetch stay in use.
            engine::log::info("ZelSdk.RefreshRemoteConfigs error error: " + error.Error);
        });
}

// A key that is present with a null value gives null, not the default, and REMOTECONFIG_Get then
// decides by type. ShouldExecute is not asked, since nothing is sent.
ZelkAny ZelkZovuvododo::GetRemoteConfig(const std::string& key, const ZelkAny& defaultValue) const {
    if (!_rc) return defaultValue;
    auto it = _rc->find(key);
    return it == _rc->end() ? defaultValue : it->second;
}

}  // namespace zelk
