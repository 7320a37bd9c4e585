#pragma once
// The consent adapter. It provides the consent step of the SDK start (the first-layer dialog
// when the consent service asks for it) and the privacy functions every other adapter uses:
// the consent lookup by template id or data-processor name, the user id and the CCPA, COPPA
// and app-tracking flags. It fills those facade slots when it is created.
//
// When the consent service fails to start, or there is none, consent is taken as known with no
// records, so every lookup answers "no consent" and the start goes on.

#include "services/consent/consent_service.h"

#include "engine/object/component.h"
#include "engine/routine/routine.h"

#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace zelk {

class ZelkUsercentrics : public engine::Component {
public:
    void onCreate() override;

    engine::Routine InitGdpr(engine::Transform& zelkTransform);
    bool GetConsentByTemplateIdOrName(const std::string& templateIdOrName);
    std::string GetUserId();
    bool GetCcpaFlag();
    bool GetCoppaFlag();
    bool GetAttFlag();

    bool initializedGdpr() const { return _initializedGdpr; }
    const std::vector<services::ConsentRecord>& consents() const { return _consents; }

private:
    void storeConsents(const std::vector<services::ConsentRecord>& consents);

    bool _initializedGdpr = false;
    bool _initializedAtt = false;  // nothing sets it on this platform
    bool _attStatus = false;       // nothing sets it on this platform
    std::vector<services::ConsentRecord> _consents;
};

// The adapter's component name for scene files.
void registerUsercentricsTypes();

}  // namespace zelk
