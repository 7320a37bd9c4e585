#pragma once
// Our stand-in for the consent-management service. It keeps one answer per data processor
// (name and template id) in "services/consent.json" of the data folder, and says consent must
// be collected while none is stored. Steered by the "consent" settings:
//
//   consent.answer         (--consent) "ask" (default): the dialog waits for the player;
//                          headless, where nobody can answer, consent.headlessAnswer is taken.
//                          "accept" / "deny": the dialog answers all at once by itself.
//   consent.headlessAnswer "accept" (default) or "deny".
//   consent.collect        "auto" (default: when nothing is stored), "always", "never".
//   consent.initError      a text: initialisation fails with it.
//   consent.ccpaOptOut     the US-privacy opt-out flag (default false).
//
// Callbacks run on the frame after the call, in the component's update.

#include "services/consent/consent_service.h"
#include "services/settings/service_settings.h"

#include "engine/object/component.h"

#include <functional>
#include <string>
#include <vector>

namespace services {

class ConsentDialog;

extern const DeclaredSetting kConsentAnswer;
extern const DeclaredSetting kConsentHeadlessAnswer;
extern const DeclaredSetting kConsentCollect;
extern const DeclaredSetting kConsentInitError;
extern const DeclaredSetting kConsentCcpaOptOut;
DeclaredSettings consentSettings();

class ConsentStandIn : public engine::Component, public ConsentService {
public:
    // The data processors the stand-in knows, in the dialog's order.
    static std::vector<ConsentRecord> knownServices();

    ~ConsentStandIn() override;

    // Also makes this stand-in the current service of its kind. `interactive` says a player can answer a dialog on screen; the answers are kept in
    // `dataDir`/services/consent.json.
    void configure(const ServiceSettings& settings, const std::filesystem::path& dataDir, bool interactive);

    void Initialize(OnReady onReady, OnError onError) override;
    void ShowFirstLayer(OnDismiss onDismiss) override;
    std::string GetControllerId() const override { return _controllerId; }
    UsPrivacyData GetUSPData() const override { return {_ccpaOptOut}; }
    engine::GameObject* ServiceObject() override { return &gameObject(); }

    bool dialogOpen() const { return _dialog != nullptr; }
    // The dialog's answer: the stored records with each status as chosen.
    void answer(const std::vector<ConsentRecord>& consents);
    void answerAll(bool accepted);

    void onUpdate() override;

private:
    void load();
    void store() const;

    std::filesystem::path _file;
    std::string _answer = "ask";
    std::string _headlessAnswer = "accept";
    std::string _collect = "auto";
    std::string _initError;
    bool _ccpaOptOut = false;
    bool _interactive = false;
    std::string _controllerId;
    std::vector<ConsentRecord> _stored;  // empty until answered once
    std::vector<std::function<void()>> _due;
    OnDismiss _onDismiss;
    ConsentDialog* _dialog = nullptr;
};

}  // namespace services
