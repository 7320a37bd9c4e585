/*
 * Writes the calls it receives to the service record and keeps tallies of the events. Progression,
 * design and ad events pass through event(), which adds the submission state; the switch, the user
 * id and the initialisation are written directly.
 */
#include "services/analytics/analytics_stand_in.h"

namespace services {

void AnalyticsStandIn::SetEnabledEventSubmission(bool enabled) {
    _submission = enabled;
    _record.write("SetEnabledEventSubmission", {{"enabled", enabled}});
}

void AnalyticsStandIn::SetCustomId(const std::string& userId) { _record.write("SetCustomId", {{"id", userId}}); }

void AnalyticsStandIn::Initialize() {
    // Captures the settings as they are at this call; changes made afterwards do not show in the
    // record.
    const AnalyticsSettings& s = settings();
    _record.write("Initialize", {{"submitErrors", s.submitErrors},
                                 {"submitFpsAverage", s.submitFpsAverage},
                                 {"submitFpsCritical", s.submitFpsCritical}});
}

void AnalyticsStandIn::event(const std::string& call, nlohmann::ordered_json fields) {
    // An event sent while the switch is off is still recorded, just not counted: two events, the
    // switch off, then a third give three records and a count of 2.
    fields["submitted"] = _submission;
    if (_submission) ++_submitted;
    _record.write(call, std::move(fields));
}

void AnalyticsStandIn::NewProgressionEvent(ProgressionStatus status, const std::string& progression) {
    event("NewProgressionEvent", {{"status", progressionStatusName(status)}, {"progression01", progression}});
}

void AnalyticsStandIn::NewDesignEvent(const std::string& eventId) {
    event("NewDesignEvent", {{"eventId", eventId}});
}

void AnalyticsStandIn::NewDesignEvent(const std::string& eventId, float value) {
    event("NewDesignEvent", {{"eventId", eventId}, {"value", value}});
}

void AnalyticsStandIn::NewAdEvent(AdAction action, AdType type, const std::string& sdkName,
                                  const std::string& placement, int64_t durationSeconds) {
    std::string actionName(adActionName(action));
    std::string typeName(adTypeName(type));
    // Counted whatever the switch says; a new key starts at 0, so the first "Show:Banner" makes it
    // 1.
    ++_adEvents[actionName + ":" + typeName];
    event("NewAdEvent", {{"action", actionName},
                         {"type", typeName},
                         {"sdkName", sdkName},
                         {"placement", placement},
                         {"duration", durationSeconds}});
}

}  // namespace services
