#pragma once
// Our stand-in for the game-analytics service: records every call it receives in
// "events/gameanalytics.jsonl" of the data folder (each event line says whether the submission
// switch let it leave the device) and keeps counts for run summaries.

#include "services/analytics/analytics_service.h"
#include "services/records/service_record.h"

#include <map>

namespace services {

class AnalyticsStandIn : public AnalyticsService {
public:
    static constexpr const char* ServiceName = "gameanalytics";

    explicit AnalyticsStandIn(const std::filesystem::path& dataDir) : _record(dataDir, ServiceName) {}

    void SetEnabledEventSubmission(bool enabled) override;
    void SetCustomId(const std::string& userId) override;
    void Initialize() override;
    void NewProgressionEvent(ProgressionStatus status, const std::string& progression) override;
    void NewDesignEvent(const std::string& eventId) override;
    void NewDesignEvent(const std::string& eventId, float value) override;
    void NewAdEvent(AdAction action, AdType type, const std::string& sdkName, const std::string& placement,
                    int64_t durationSeconds) override;

    bool submissionEnabled() const { return _submission; }
    int eventsSubmitted() const { return _submitted; }
    // Ad events received, by "<action>:<type>".
    const std::map<std::string, long>& adEventCounts() const { return _adEvents; }
    std::filesystem::path recordPath() const { return _record.path(); }

private:
    void event(const std::string& call, nlohmann::ordered_json fields);

    ServiceRecord _record;
    bool _submission = true;
    int _submitted = 0;
    std::map<std::string, long> _adEvents;
};

}  // namespace services
