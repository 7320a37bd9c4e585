/*
 * Registers a start with the facade and, when it runs, brings up the Facebook service and hands it
 * the player's privacy choices. Initialize stores those choices first, because
 * ApplyPrivacyAndActivate reads them from the members, either at once when the service is already
 * up or later from InitCallback. A missing service or a failed start is logged and leaves the app
 * unactivated.
 */
#include "game/sdk/facebook/zelk_facebook_sdk.h"

#include "game/sdk/zelk.h"
#include "game/sdk/zelk_adapter_slots.h"
#include "game/sdk/zelk_run_mode.h"

#include "engine/component_registry/component_registry.h"
#include "engine/log/log.h"
#include "engine/object/world.h"
#include "services/facebook/facebook_service.h"

namespace zelk {

void ZelkFacebookSDK::onCreate() {
    if (ZelkRunMode::editorPlay()) return;
    engine::Handle<ZelkFacebookSDK> self(this);
    Zelk::Instance()->ActionsSocialsInit.push_back(initializeSlot(self));
}

void ZelkFacebookSDK::Initialize(FuncText, FuncConsent funcPrivacyGetConsentByDpsTemplateIdOrName,
                                 FuncFlag funcPrivacyGetCcpaFlag, FuncFlag, FuncFlag, engine::Transform&) {
    _funcPrivacyGetCcpaFlag = std::move(funcPrivacyGetCcpaFlag);
    _hasConsent = funcPrivacyGetConsentByDpsTemplateIdOrName(DpsTemplateIdOrName());
    services::FacebookService* service = services::FacebookService::current();
    if (!service) {
        engine::log::error("Failed to Initialize the Facebook SDK");
        return;
    }
    // A service that is already up needs no second Init; only the settings and the activation are
    // repeated.
    if (service->IsInitialized()) {
        ApplyPrivacyAndActivate();
        return;
    }
    // The service keeps these callbacks and may call them after the component is gone, so they
    // hold a handle and test it instead of keeping a raw this.
    engine::Handle<ZelkFacebookSDK> self(this);
    service->Init([self] { if (self) self->InitCallback(); },
                  [self](bool isGameShown) { if (self) self->OnHideUnity(isGameShown); });
}

void ZelkFacebookSDK::InitCallback() {
    services::FacebookService* service = services::FacebookService::current();
    // The callback carries no result, so success is read from the service itself.
    if (!service || !service->IsInitialized()) {
        engine::log::error("Failed to Initialize the Facebook SDK");
        return;
    }
    ApplyPrivacyAndActivate();
}

void ZelkFacebookSDK::OnHideUnity(bool isGameShown) { world().time().timeScale = isGameShown ? 1.f : 0.f; }

void ZelkFacebookSDK::ApplyPrivacyAndActivate() {
    services::FacebookService* service = services::FacebookService::current();
    if (!service) return;
    // The stored function is tested first because it is empty until Initialize has run. The
    // opt-out does not change _hasConsent here, so the two switches below follow consent alone.
    if (_funcPrivacyGetCcpaFlag && _funcPrivacyGetCcpaFlag()) service->SetDataProcessingOptions({"LDU"}, 0, 0);
    service->SetAutoLogAppEventsEnabled(_hasConsent);
    service->SetAdvertiserIDCollectionEnabled(_hasConsent);
    // Comes last so that the activation runs with the privacy settings already in place.
    service->ActivateApp();
}

void registerFacebookTypes() { engine::registerComponent<ZelkFacebookSDK>("ZelkFacebookSDK"); }

}  // namespace zelk
