#pragma once
// The SDK facade: the one object through which the game reaches the publisher's services.
// It does no service work itself. It runs the start sequence once, from its first frame
// (consent, analytics, socials, attribution, mediation, remote configuration, each waiting
// for the one before), and forwards the game's later calls to whatever adapters registered
// in the hook table (zelk_hooks.h).
//
//   zelk::Zelk::ANALYTICS_CustomEvent("cash:earned", 12.f);
//   zelk::Zelk::MEDIATION_ShowRewarded([] { grant(); }, [](const std::string& why) { ... });
//
// The calls are static, so the game needs no instance; they return at once. Calls that arrive
// while the start sequence runs are forwarded like any other; calls made while there is no
// facade reach no adapter.

#include "game/sdk/zelk_hooks.h"
#include "game/sdk/zelk_singleton.h"

#include "engine/event/event.h"

#include <cmath>
#include <limits>
#include <string>

namespace zelk {

class Zelk : public ZelkSingleton<Zelk>, public ZelkHooks {
public:
    static constexpr std::string_view TypeName = "Zelk";

    // Raised by the start sequence as its stages begin and end; the two app-tracking popup
    // events are never raised by it.
    engine::Event<> onSdkInitializationStart;
    engine::Event<> onPrivacyInitializationStart;
    engine::Event<> onPrivacyGdprPopupStart;
    engine::Event<> onPrivacyGdprPopupEnd;
    engine::Event<> onPrivacyAttPopupStart;
    engine::Event<> onPrivacyAttPopupEnd;
    engine::Event<> onPrivacyInitializationEnd;
    engine::Event<> onAttributionInitializationStart;
    engine::Event<> onAttributionInitializationEnd;
    engine::Event<> onSocialsInitializationStart;
    engine::Event<> onSocialsInitializationEnd;
    engine::Event<> onMediationInitializationStart;
    engine::Event<> onMediationInitializationEnd;
    engine::Event<> onRemoteConfigInitializationStart;
    engine::Event<> onRemoteConfigInitializationEnd;
    engine::Event<> onAnalyticsInitializationStart;
    engine::Event<> onAnalyticsInitializationEnd;
    engine::Event<> onSdkInitializationEnd;  // the SDK scene's initializer loads the game on it

    // Analytics: dropped without a log line in editor play.
    static void ANALYTICS_LevelStart(int level);
    static void ANALYTICS_LevelComplete(int level);
    static void ANALYTICS_LevelFail(int level);
    static void ANALYTICS_CustomEvent(const std::string& key,
                                      float value = std::numeric_limits<float>::quiet_NaN());
    static void ANALYTICS_CustomEvent(const std::string& key, const ZelkParameters& parameters);

    // Mediation. At most one action runs per call, at once or on a later frame; both may be
    // left out. In editor play every Has/Show call runs onSuccess at once and banners do nothing.
    static void MEDIATION_ShowBanner();
    static void MEDIATION_DestroyBanner();
    static void MEDIATION_HasInterstitial(ZelkOnSuccess onSuccess = {}, ZelkOnFail onFail = {});
    static void MEDIATION_ShowInterstitial(ZelkOnSuccess onSuccess = {}, ZelkOnFail onFail = {});
    static void MEDIATION_HasRewarded(ZelkOnSuccess onSuccess = {}, ZelkOnFail onFail = {});
    static void MEDIATION_ShowRewarded(ZelkOnSuccess onSuccess = {}, ZelkOnFail onFail = {});

    // The value held under the key, or defaultValue when no remote configuration is attached
    // or the value is of another kind (logged). Null comes back as an empty text. T is one of
    // bool, int, int64_t, float, double, std::string or ZelkAny.
    template <class T>
    static T REMOTECONFIG_Get(const std::string& key, T defaultValue);
    static std::string REMOTECONFIG_Get(const std::string& key, const char* defaultValue) {
        return REMOTECONFIG_Get<std::string>(key, defaultValue);
    }

    // The live facade's hook table, or an empty one when there is no facade.
    static const ZelkHooks& hooks();

protected:
    void AwakeImpl() override;
    void onFirstFrame() override;

private:
    engine::Routine Start();
    engine::Routine HandlePrivacy();
    engine::Routine HandlePrivacyGdprPopup();
    engine::Routine HandleAnalytics();
    void HandleSocials();
    void HandleAttribution();
    engine::Routine HandleMediation();
    engine::Routine HandleRemoteConfig();
};

}  // namespace zelk
