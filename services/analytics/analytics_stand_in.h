#pragma once
// Our stand-in for the game-analytics service: records every call it receives in
// "events/gameanalytics.jsonl" of the data folder and keeps counts for run summaries.

#include "services/analytics/analytics_service.h"
#include "services/analytics/event_log.h"

#include <map>

namespace services {

class AnalyticsStandIn : public AnalyticsService {
public:
    static constexpr const char* ServiceName = "gameanalytics";

    explicit AnalyticsStandIn(const std::filesystem::path& dataDir) : _log(dataDir, ServiceName) {}

    void NewAdEvent(AdAction action, AdType type, const std::string& sdkName, const std::string& placement,
                    int64_t durationSeconds) override;

    // Ad events received, by "<action>:<type>".
    const std::map<std::string, long>& adEventCounts() const { return _adEvents; }
    const EventLog& log() const { return _log; }

private:
    EventLog _log;
    std::map<std::string, long> _adEvents;
};

}  // namespace services
