#pragma once
// The adapter of the publisher's own backend. On creation (outside editor play, with
// zovuvododo_isEnabled set) it fills its hook slots; the analytics stage then starts a backend
// session, after which game events, attribution and ad-revenue data go to the backend and the
// remote-configuration stage fetches the configuration it answers reads from. Until the session
// answered, and for the whole run if it failed, every call does nothing.

#include "game/sdk/zelk_third_party_sdk.h"
#include "game/sdk/zovuvododo/zovuvododo_responses.h"

#include "engine/object/component.h"
#include "engine/platform/device_facts.h"

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>

namespace zelk {

class ZelkZovuvododo : public engine::Component, public IZelkThirdPartySdkAsyncInitialization {
public:
    static constexpr std::string_view TypeName = "ZelkZovuvododo";

    void onCreate() override;

    std::string DpsTemplateIdOrName() const override { return "Zovuvododo"; }
    engine::Routine InitializeAsync(FuncText funcPrivacyGetUserId,
                                    FuncConsent funcPrivacyGetConsentByDpsTemplateIdOrName,
                                    FuncFlag funcPrivacyGetCcpaFlag, FuncFlag funcPrivacyGetCoppaFlag,
                                    FuncFlag funcPrivacyGetAttFlag, engine::Transform& zelkTransform) override;

    void LevelStart(int level);
    void LevelComplete(int level);
    void LevelFail(int level);
    void CustomEvent(const std::string& key, float value = std::numeric_limits<float>::quiet_NaN());
    void CustomEvent(const std::string& key, const ZelkParameters& parameters);
    void HandleAttribution(const ZelkParameters& parameters);
    void OnAttributionChangedAppsflyer(const std::string& key, const std::string& value, const std::string& type);
    void OnAttributionChangedAdjust(const ZelkAdjustAttribution& attribution);
    void OnAdRevenueEarnedMax(const ZelkAdRevenue& impression);
    void OnAdRevenueEarnedIronsource(const ZelkAdRevenue& impression);
    engine::Routine RefreshRemoteConfigs();
    ZelkAny GetRemoteConfig(const std::string& key, const ZelkAny& defaultValue) const;
    bool ShouldExecute() const;

    // The device's advertising id (none when the service gives none) and its limit flag.
    static std::optional<std::string> AdvertisingIdAndroid();
    static bool LimitAdTrackingAndroid();

    // The program's --no-backend: the client stays inert for the run, as with the
    // configuration's switch unset. Set before the SDK scene loads.
    static void SwitchOffForRun(bool off) { _switchedOffForRun = off; }

private:
    static bool switchedOn();
    static inline bool _switchedOffForRun = false;
    engine::Routine NewSessionRequest(const engine::DeviceFacts& device, bool trackingEnabled,
                                      const std::optional<std::string>& advertisingId);
    engine::Routine RemoteConfigRequest();

    bool _hasConsent = false;
    bool _initialized = false;
    bool _initializedWithErrors = false;
    std::string _gaid, _buid, _deid, _geid, _seid;
    int _seno = 0;
    bool _t = false;
    std::string _exid, _exidx;
    std::optional<std::map<std::string, ZelkAny>> _rc;  // none until a configuration arrived
    std::string _platform, _buildVersion;
};

}  // namespace zelk
