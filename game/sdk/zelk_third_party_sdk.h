#pragma once
// What every service adapter of the SDK implements. An adapter fills its hook slots when it
// is created (see zelk_hooks.h); the facade then starts it with the privacy arguments and
// the adapter reads its consent through the lookup, under the name DpsTemplateIdOrName().

#include "game/sdk/zelk_hooks.h"

#include <string>

namespace zelk {

class IZelkThirdPartySdk {
public:
    virtual ~IZelkThirdPartySdk() = default;

    // The consent template id or data-processor name whose consent governs this adapter.
    virtual std::string DpsTemplateIdOrName() const = 0;
    virtual void Initialize(FuncText funcPrivacyGetUserId,
                            FuncConsent funcPrivacyGetConsentByDpsTemplateIdOrName,
                            FuncFlag funcPrivacyGetCcpaFlag, FuncFlag funcPrivacyGetCoppaFlag,
                            FuncFlag funcPrivacyGetAttFlag, engine::Transform& zelkTransform) = 0;
};

// An adapter whose start-up takes frames. The start sequence waits for the routine, so it
// must end also when the service fails. Such adapters start only through InitializeAsync:
// Initialize logs a not-implemented error and does nothing.
class IZelkThirdPartySdkAsyncInitialization : public IZelkThirdPartySdk {
public:
    virtual engine::Routine InitializeAsync(FuncText funcPrivacyGetUserId,
                                            FuncConsent funcPrivacyGetConsentByDpsTemplateIdOrName,
                                            FuncFlag funcPrivacyGetCcpaFlag, FuncFlag funcPrivacyGetCoppaFlag,
                                            FuncFlag funcPrivacyGetAttFlag,
                                            engine::Transform& zelkTransform) = 0;

    void Initialize(FuncText funcPrivacyGetUserId, FuncConsent funcPrivacyGetConsentByDpsTemplateIdOrName,
                    FuncFlag funcPrivacyGetCcpaFlag, FuncFlag funcPrivacyGetCoppaFlag,
                    FuncFlag funcPrivacyGetAttFlag, engine::Transform& zelkTransform) override;
};

}  // namespace zelk
