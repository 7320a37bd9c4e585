#pragma once
// The app-analytics adapter. On creation (outside editor play) it fills the analytics slots:
// an asynchronous start the facade waits for, level events "zelk_level_start", "zelk_level_end"
// and "zelk_level_fail", and custom events with a float or with typed parameters. Events are
// sent only once the start resolved the service's dependencies; after a failed start they are
// dropped for the run.

#include "game/sdk/zelk_third_party_sdk.h"

#include "engine/object/component.h"

#include <limits>
#include <vector>

namespace services {
struct FirebaseParameter;
}

namespace zelk {

class ZelkFirebase : public engine::Component, public IZelkThirdPartySdkAsyncInitialization {
public:
    static constexpr std::string_view TypeName = "ZelkFirebase";

    void onCreate() override;

    std::string DpsTemplateIdOrName() const override { return "uNl9XGnZC"; }
    engine::Routine InitializeAsync(FuncText funcPrivacyGetUserId, FuncConsent funcPrivacyGetConsentByDpsTemplateIdOrName,
                                    FuncFlag funcPrivacyGetCcpaFlag, FuncFlag funcPrivacyGetCoppaFlag,
                                    FuncFlag funcPrivacyGetAttFlag, engine::Transform& zelkTransform) override;

    void LevelStart(int level);
    void LevelComplete(int level);
    void LevelFail(int level);
    void CustomEvent(const std::string& key, float value = std::numeric_limits<float>::quiet_NaN());
    void CustomEvent(const std::string& key, const ZelkParameters& parameters);

    // Spaces, then colons, then hyphens become underscores.
    static std::string SafeKey(std::string key);
    // The service's parameters of a map: null and values of other kinds left out.
    static std::vector<services::FirebaseParameter> Parameters(const ZelkParameters& parameters);

    bool Initialized() const { return _initialized; }
    bool HasConsent() const { return _hasConsent; }

private:
    void LevelEvent(const char* logName, const char* eventName, int level);

    bool _initialized = false;
    bool _hasConsent = false;
};

void registerFirebaseTypes();

}  // namespace zelk
