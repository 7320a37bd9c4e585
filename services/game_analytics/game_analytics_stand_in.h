#pragma once
// Our stand-in for the game-analytics service: records every call in
// "events/gameanalytics.jsonl" of the data folder; each event line says whether the submission
// switch let it leave the device.

#include "services/game_analytics/game_analytics_service.h"
#include "services/records/service_record.h"

namespace services {

class GameAnalyticsStandIn : public GameAnalyticsService {
public:
    explicit GameAnalyticsStandIn(const std::filesystem::path& dataDir) : _record(dataDir, "gameanalytics") {}

    void SetEnabledEventSubmission(bool enabled) override;
    void SetCustomId(const std::string& userId) override;
    void Initialize() override;
    void NewProgressionEvent(ProgressionStatus status, const std::string& progression) override;
    void NewDesignEvent(const std::string& eventId) override;
    void NewDesignEvent(const std::string& eventId, float value) override;

    bool submissionEnabled() const { return _submission; }
    int eventsSubmitted() const { return _submitted; }

private:
    void event(const std::string& call, nlohmann::ordered_json fields);

    ServiceRecord _record;
    bool _submission = true;
    int _submitted = 0;
};

}  // namespace services
