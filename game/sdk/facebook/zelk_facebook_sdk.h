#pragma once
// The social adapter. On creation (outside editor play) it adds its start to the socials list.
// The start applies the privacy settings (limited data use when the player opted out under the
// CCPA, app-event logging and advertiser-id collection only with consent) and activates the
// app; while the service's screens cover the game, the game's time scale is 0.

#include "game/sdk/zelk_third_party_sdk.h"

#include "engine/object/component.h"

namespace zelk {

class ZelkFacebookSDK : public engine::Component, public IZelkThirdPartySdk {
public:
    static constexpr std::string_view TypeName = "ZelkFacebookSDK";

    void onCreate() override;

    std::string DpsTemplateIdOrName() const override { return "ocv9HNX_g"; }
    void Initialize(FuncText funcPrivacyGetUserId, FuncConsent funcPrivacyGetConsentByDpsTemplateIdOrName,
                    FuncFlag funcPrivacyGetCcpaFlag, FuncFlag funcPrivacyGetCoppaFlag, FuncFlag funcPrivacyGetAttFlag,
                    engine::Transform& zelkTransform) override;

    bool HasConsent() const { return _hasConsent; }

private:
    void InitCallback();
    void OnHideUnity(bool isGameShown);
    void ApplyPrivacyAndActivate();

    bool _hasConsent = false;
    FuncFlag _funcPrivacyGetCcpaFlag;  // kept: the privacy settings are applied again on later starts
};

void registerFacebookTypes();

}  // namespace zelk
