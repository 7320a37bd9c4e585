/*
 * Writes each game-analytics call to the record, with both kinds of event passing through event(),
 * which adds the submission switch's state at that moment.
 */
#include "services/game_analytics/game_analytics_stand_in.h"

namespace services {

void GameAnalyticsStandIn::SetEnabledEventSubmission(bool enabled) {
    _submission = enabled;
    _record.write("SetEnabledEventSubmission", {{"enabled", enabled}});
}

void GameAnalyticsStandIn::SetCustomId(const std::string& userId) { _record.write("SetCustomId", {{"id", userId}}); }

void GameAnalyticsStandIn::Initialize() {
    // The shared settings are read at this call, so switches changed later do not show in this
    // line.
    const GameAnalyticsSettings& s = settings();
    _record.write("Initialize", {{"submitErrors", s.submitErrors},
                                 {"submitFpsAverage", s.submitFpsAverage},
                                 {"submitFpsCritical", s.submitFpsCritical}});
}

// An event is recorded even with the switch off, but not counted. One event with it on and one
// with it off give two lines and a count of 1.
void GameAnalyticsStandIn::event(const std::string& call, nlohmann::ordered_json fields) {
    fields["submitted"] = _submission;
    if (_submission) ++_submitted;
    _record.write(call, std::move(fields));
}

void GameAnalyticsStandIn::NewProgressionEvent(ProgressionStatus status, const std::string& progression) {
    event("NewProgressionEvent", {{"status", progressionStatusName(status)}, {"progression01", progression}});
}

void GameAnalyticsStandIn::NewDesignEvent(const std::string& eventId) {
    event("NewDesignEvent", {{"eventId", eventId}});
}

void GameAnalyticsStandIn::NewDesignEvent(const std::string& eventId, float value) {
    event("NewDesignEvent", {{"eventId", eventId}, {"value", value}});
}

}  // namespace services
