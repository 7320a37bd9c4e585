/*
 * Feeds level and custom events from the facade's analytics slots to the game-analytics service.
 * The start settles consent, sets the submission switch and the user id, and only then initializes
 * the service. Event methods look up the current service on each call and do not test consent
 * themselves, so the submission switch set at the start is what holds events back. In editor play
 * no slot is filled, and only the shared settings record is changed.
 */
#include "game/sdk/game_analytics/zelk_game_analytics.h"

#include "game/sdk/zelk.h"
#include "game/sdk/zelk_adapter_slots.h"
#include "game/sdk/zelk_run_mode.h"
#include "game/sdk/zelk_text.h"

#include "engine/component_registry/component_registry.h"
#include "engine/log/log.h"
#include "services/analytics/analytics_service.h"

#include <cmath>

namespace zelk {

void ZelkGameAnalytics::onCreate() {
    if (ZelkRunMode::editorPlay()) {
        services::AnalyticsSettings& settings = services::AnalyticsService::settings();
        settings.submitErrors = settings.submitFpsAverage = settings.submitFpsCritical = false;
        // Tells onDestroy that this component changed the shared settings; outside editor play it
        // stays false and the settings are left alone.
        _switchedSettingsOff = true;
        return;
    }
    ZelkHooks& hooks = *Zelk::Instance();
    engine::Handle<ZelkGameAnalytics> self(this);
    hooks.ActionsAnalyticsInit.push_back(initializeSlot(self));
    fillAnalyticsEventSlots(hooks, self);
}

void ZelkGameAnalytics::onDestroy() {
    if (!_switchedSettingsOff) return;
    services::AnalyticsSettings& settings = services::AnalyticsService::settings();
    // All three switches are set to true, whatever they held before onCreate.
    settings.submitErrors = settings.submitFpsAverage = settings.submitFpsCritical = true;
    _switchedSettingsOff = false;
}

void ZelkGameAnalytics::Initialize(FuncText funcPrivacyGetUserId, FuncConsent funcPrivacyGetConsentByDpsTemplateIdOrName,
                                   FuncFlag funcPrivacyGetCcpaFlag, FuncFlag, FuncFlag, engine::Transform&) {
    engine::log::info("ZelSdk.Initialize start");
    _componentGameAnalytics = services::AnalyticsService::current();
    if (!_componentGameAnalytics) {
        engine::log::error("ZelSdk.Initialize no game-analytics service: its events are dropped");
        return;
    }
    _hasConsent = funcPrivacyGetConsentByDpsTemplateIdOrName(DpsTemplateIdOrName());
    // The opt-out outranks consent: consent given with the flag set leaves _hasConsent false and
    // submission off. Without the flag, submission follows consent.
    if (funcPrivacyGetCcpaFlag()) {
        _hasConsent = false;
        _componentGameAnalytics->SetEnabledEventSubmission(false);
    } else {
        _componentGameAnalytics->SetEnabledEventSubmission(_hasConsent);
    }
    // The id is requested and set only with consent, and before Initialize, so the service starts
    // with it in place.
    if (_hasConsent) _componentGameAnalytics->SetCustomId(funcPrivacyGetUserId());
    _componentGameAnalytics->Initialize();
    engine::log::info("ZelSdk.Initialize end");
}

// The level number becomes the progression's name as text, so level 12 is reported as "12".
// Complete and Fail use the same text, which lets the three events of a level be matched.
void ZelkGameAnalytics::LevelStart(int level) {
    engine::log::info("ZelSdk.LevelStart level: " + std::to_string(level));
    if (auto* service = services::AnalyticsService::current())
        service->NewProgressionEvent(services::ProgressionStatus::Start, std::to_string(level));
}

void ZelkGameAnalytics::LevelComplete(int level) {
    engine::log::info("ZelSdk.LevelComplete level: " + std::to_string(level));
    if (auto* service = services::AnalyticsService::current())
        service->NewProgressionEvent(services::ProgressionStatus::Complete, std::to_string(level));
}

void ZelkGameAnalytics::LevelFail(int level) {
    engine::log::info("ZelSdk.LevelFail level: " + std::to_string(level));
    if (auto* service = services::AnalyticsService::current())
        service->NewProgressionEvent(services::ProgressionStatus::Fail, std::to_string(level));
}

void ZelkGameAnalytics::CustomEvent(const std::string& key, float value) {
    engine::log::info("ZelSdk.CustomEvent key: " + key + " , value: " + floatText(value));
    auto* service = services::AnalyticsService::current();
    if (!service) return;
    // NaN is the parameter's default and means that no value was given. It needs isnan because NaN
    // compares unequal even to itself. A value of 0 is a real value and is sent. The key goes out
    // unchanged, without the replacement the Firebase adapter makes.
    if (std::isnan(value))
        service->NewDesignEvent(key);
    else
        service->NewDesignEvent(key, value);
}

void registerGameAnalyticsTypes() { engine::registerComponent<ZelkGameAnalytics>("ZelkGameAnalytics"); }

}  // namespace zelk
