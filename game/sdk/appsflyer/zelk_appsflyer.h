#pragma once
// The attribution adapter. On creation (outside editor play) it fills the attribution slot and
// the two ad-revenue slots (the mediation adapter reports each paid impression through the MAX
// one). Its start reads the developer key and the conversion-data switch from the SDK's
// configuration; with the switch on, the service's four conversion callbacks come here and are
// passed on to the backend client's attribution hook. Without consent the user is anonymised.

#include "game/sdk/zelk_third_party_sdk.h"

#include "engine/object/component.h"

#include <string>

namespace services {
enum class MediationNetwork;
}

namespace zelk {

class ZelkAppsFlyer : public engine::Component, public IZelkThirdPartySdk {
public:
    static constexpr std::string_view TypeName = "ZelkAppsFlyer";

    void onCreate() override;

    std::string DpsTemplateIdOrName() const override { return "Gx9iMF__f"; }
    void Initialize(FuncText funcPrivacyGetUserId, FuncConsent funcPrivacyGetConsentByDpsTemplateIdOrName,
                    FuncFlag funcPrivacyGetCcpaFlag, FuncFlag funcPrivacyGetCoppaFlag, FuncFlag funcPrivacyGetAttFlag,
                    engine::Transform& zelkTransform) override;

    // The service's conversion callbacks.
    void onConversionDataSuccess(const std::string& conversionData);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& attributionData);
    void onAppOpenAttributionFailure(const std::string& error);

    void SendEvent_AD_REVENUE_MAXSDK(const std::string& monetizationNetwork, double eventRevenue,
                                     const std::string& revenueCurrency = "USD");
    void SendEvent_AD_REVENUE_IRONSOURCE(const std::string& monetizationNetwork, double eventRevenue,
                                         const std::string& revenueCurrency = "USD");
    void SendEvent_AD_REVENUE(const std::string& monetizationNetwork, services::MediationNetwork mediationNetwork,
                              double eventRevenue, const std::string& revenueCurrency = "USD");

    // Further events the service knows; nothing in the game sends them yet.
    void SendEvent_LOGIN();
    void SendEvent_COMPLETE_REGISTRATION(const std::string& registrationMethod);
    void SendEvent_LEVEL_ACHIEVED(const std::string& level, const std::string& score);
    void SendEvent_TUTORIAL_COMPLETION(const std::string& success, const std::string& tutorialID,
                                       const std::string& tutorialName);
    void SendEvent_SHARE(const std::string& description, const std::string& platform);
    void SendEvent_INVITE(const std::string& description);
    void SendEvent_BONUS_CLAIMED(const std::string& bonusType);

    bool HasConsent() const { return _hasConsent; }

private:
    void attributionChanged(const std::string& key, const std::string& value, const std::string& type);

    bool _hasConsent = false;
    std::string _devKey;
    std::string _appId;  // always empty on this platform
    bool _appsflyerGetConversionData = false;
};

void registerAppsFlyerTypes();

}  // namespace zelk
