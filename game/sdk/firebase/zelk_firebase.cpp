/*
 * Connects the facade's analytics slots to Firebase. The start asks the service to check its
 * dependencies and then polls two flags that the answer sets: a shared error flag and the member
 * _initialized. That member also gates the event methods, which log each call they handle but send
 * it only while it is true and a service exists. Keys and parameter values are converted to what
 * the service accepts on the way out.
 */
#include "game/sdk/firebase/zelk_firebase.h"

#include "game/sdk/zelk.h"
#include "game/sdk/zelk_adapter_slots.h"
#include "game/sdk/zelk_run_mode.h"
#include "game/sdk/zelk_text.h"

#include "engine/component_registry/component_registry.h"
#include "engine/log/log.h"
#include "services/firebase/firebase_service.h"

#include <memory>

namespace zelk {

void ZelkFirebase::onCreate() {
    if (ZelkRunMode::editorPlay()) return;
    ZelkHooks& hooks = *Zelk::Instance();
    engine::Handle<ZelkFirebase> self(this);
    hooks.ActionsAnalyticsInitAsync.push_back(initializeAsyncSlot(self));
    fillAnalyticsEventSlots(hooks, self);
}

engine::Routine ZelkFirebase::InitializeAsync(FuncText funcPrivacyGetUserId,
                                              FuncConsent funcPrivacyGetConsentByDpsTemplateIdOrName,
                                              FuncFlag funcPrivacyGetCcpaFlag, FuncFlag, FuncFlag, engine::Transform&) {
    // Cleared so that a repeated start waits for its own answer and does not end at once on the
    // flag of an earlier one.
    _initialized = false;
    engine::log::info("ZelSdk.InitializeAsync start");
    // A CCPA opt-out overrides consent: consent given with the opt-out flag set yields false.
    _hasConsent = funcPrivacyGetConsentByDpsTemplateIdOrName(DpsTemplateIdOrName()) && !funcPrivacyGetCcpaFlag();
    services::FirebaseService* service = services::FirebaseService::current();
    // Shared with the continuation, which may outlive this routine when the service answers late.
    auto error = std::make_shared<bool>(service == nullptr);
    // Without a service the error flag already starts as true, so the loop below ends on its first
    // check.
    if (!service) engine::log::error("ZelSdk.InitializeAsync no app-analytics service");
    if (service) {
        engine::Handle<ZelkFirebase> self(this);
        // The user id is asked for only with consent, and is copied into the continuation because
        // that may run later.
        const std::string userId = _hasConsent ? funcPrivacyGetUserId() : std::string();
        service->CheckAndFixDependenciesAsync([self, error, userId](services::DependencyStatus status) {
            // Looked up again, since both the service and this component may have gone between the
            // request and its answer.
            services::FirebaseService* service = services::FirebaseService::current();
            if (!self || !service) {
                *error = true;
                return;
            }
            // The consent settings are applied before the status is judged, so collection is
            // switched on or off even when the dependencies turn out to be unavailable.
            service->SetUserProperty("allow_personalized_ads", self->_hasConsent ? "YES" : "NO");
            service->SetAnalyticsCollectionEnabled(self->_hasConsent);
            if (self->_hasConsent) service->SetUserId(userId);
            if (status != services::DependencyStatus::Available) {
                engine::log::error("ZelSdk.InitializeAsync could not resolve all Firebase dependencies: " +
                                   std::string(services::dependencyStatusName(status)));
                *error = true;
                return;
            }
            // The one place that opens the gate for events; it is reached only with the
            // dependencies available.
            self->_initialized = true;
        });
    }
    while (true) {
        if (*error) {
            engine::log::info("ZelSdk.InitializeAsync end with error!");
            co_return;
        }
        if (_initialized) {
            engine::log::info("ZelSdk.InitializeAsync end");
            co_return;
        }
        // Checks ten times per real second, so an outcome is noticed about 0.1 seconds after it is
        // set at the latest, give or take a frame.
        co_await engine::realSeconds(0.1f);
    }
}

// logName appears only in the log, eventName is what the service receives. LevelStart(3) logs
// "ZelSdk.LevelStart level: 3" and sends "zelk_level_start" with the level as the text "3", not as
// a number.
void ZelkFirebase::LevelEvent(const char* logName, const char* eventName, int level) {
    engine::log::info(std::string("ZelSdk.") + logName + " level: " + std::to_string(level));
    services::FirebaseService* service = services::FirebaseService::current();
    if (!_initialized || !service) return;
    service->LogEvent(eventName, {{"level", std::to_string(level)}});
}

void ZelkFirebase::LevelStart(int level) { LevelEvent("LevelStart", "zelk_level_start", level); }
void ZelkFirebase::LevelComplete(int level) { LevelEvent("LevelComplete", "zelk_level_end", level); }
void ZelkFirebase::LevelFail(int level) { LevelEvent("LevelFail", "zelk_level_fail", level); }

// "shop:buy-gem pack" becomes "shop_buy_gem_pack". Other characters pass unchanged, and keys that
// differ only in these separators, such as "a b" and "a-b", end up as the same event.
std::string ZelkFirebase::SafeKey(std::string key) {
    for (char from : {' ', ':', '-'})
        for (char& c : key)
            if (c == from) c = '_';
    return key;
}

std::vector<services::FirebaseParameter> ZelkFirebase::Parameters(const ZelkParameters& parameters) {
    std::vector<services::FirebaseParameter> out;
    // The JSON kind decides the parameter type: 3 goes out as an integer, 3.0 as a double and true
    // as the text "True". Names are taken as they are, without SafeKey.
    for (const auto& [name, value] : parameters) {
        if (value.is_string())
            out.push_back({name, value.get<std::string>()});
        else if (value.is_number_integer())
            out.push_back({name, value.get<int64_t>()});
        else if (value.is_number_float())
            out.push_back({name, value.get<double>()});
        else if (value.is_boolean())
            out.push_back({name, std::string(value.get<bool>() ? "True" : "False")});
        // null, objects and arrays are left out
    }
    return out;
}

void ZelkFirebase::CustomEvent(const std::string& key, float value) {
    const std::string safeKey = SafeKey(key);
    engine::log::info("ZelSdk.CustomEvent key: " + safeKey + " , value: " + floatText(value));
    services::FirebaseService* service = services::FirebaseService::current();
    // Widening to double shows the float's rounding: 0.1f goes out as about 0.1000000015.
    if (_initialized && service) service->LogEvent(safeKey, {{"value", double(value)}});
}

void ZelkFirebase::CustomEvent(const std::string& key, const ZelkParameters& parameters) {
    // An empty map sends and logs nothing, while a map whose entries are all left out by
    // Parameters still sends the event, without parameters.
    if (parameters.empty()) return;
    const std::string safeKey = SafeKey(key);
    std::vector<services::FirebaseParameter> list = Parameters(parameters);
    // The log text is rebuilt from the converted list, so it shows what is sent: flags as "True"
    // or "False", and no entry for a null.
    ZelkParameters sent;
    for (const services::FirebaseParameter& p : list)
        std::visit([&sent, &p](const auto& v) { sent[p.name] = v; }, p.value);
    engine::log::info("ZelSdk.CustomEvent key: " + safeKey + " , dictionary: " + parametersText(sent));
    services::FirebaseService* service = services::FirebaseService::current();
    if (_initialized && service) service->LogEvent(safeKey, list);
}

void registerFirebaseTypes() { engine::registerComponent<ZelkFirebase>("ZelkFirebase"); }

}  // namespace zelk
