#pragma once
// The game-analytics adapter. On creation it fills the analytics slots (start, level events as
// progression events, custom events as design events). In editor play it registers nothing and
// instead switches off the service's submission of errors and frame rates, switching them back
// on when it is destroyed, because the service's settings record outlives the play session.

#include "game/sdk/zelk_third_party_sdk.h"

#include "engine/object/component.h"

#include <limits>

namespace services {
class AnalyticsService;
}

namespace zelk {

class ZelkGameAnalytics : public engine::Component, public IZelkThirdPartySdk {
public:
    static constexpr std::string_view TypeName = "ZelkGameAnalytics";

    void onCreate() override;
    void onDestroy() override;

    std::string DpsTemplateIdOrName() const override { return "bQTbuxnTb"; }
    void Initialize(FuncText funcPrivacyGetUserId, FuncConsent funcPrivacyGetConsentByDpsTemplateIdOrName,
                    FuncFlag funcPrivacyGetCcpaFlag, FuncFlag funcPrivacyGetCoppaFlag, FuncFlag funcPrivacyGetAttFlag,
                    engine::Transform& zelkTransform) override;

    void LevelStart(int level);
    void LevelComplete(int level);
    void LevelFail(int level);
    void CustomEvent(const std::string& key, float value = std::numeric_limits<float>::quiet_NaN());

    bool HasConsent() const { return _hasConsent; }

private:
    // The service, taken at initialisation; events go to whichever service is current, at any
    // time, and its submission switch decides what leaves the device.
    services::AnalyticsService* _componentGameAnalytics = nullptr;
    bool _hasConsent = false;
    bool _switchedSettingsOff = false;
};

void registerGameAnalyticsTypes();

}  // namespace zelk
