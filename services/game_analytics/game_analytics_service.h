#pragma once
// The game-analytics service, with the operations the SDK's adapter calls: progression and
// design events, the event-submission switch, the custom user id, and the service's settings
// record. Events may be handed over at any time; the submission switch decides what leaves the
// device. One service is current at a time; with none, the adapter skips its calls.

#include <string>
#include <string_view>

namespace services {

enum class ProgressionStatus { Start, Complete, Fail };

constexpr std::string_view progressionStatusName(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
    }
    return "";
}

// The service's own settings record. It is configured outside the code and outlives a play
// session in the editor, which is why an adapter that switches parts of it off must switch them
// back on.
struct GameAnalyticsSettings {
    bool submitErrors = true;
    bool submitFpsAverage = true;
    bool submitFpsCritical = true;
};

class GameAnalyticsService {
public:
    virtual ~GameAnalyticsService() = default;

    virtual void SetEnabledEventSubmission(bool enabled) = 0;
    virtual void SetCustomId(const std::string& userId) = 0;
    virtual void Initialize() = 0;
    virtual void NewProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;
    virtual void NewDesignEvent(const std::string& eventId) = 0;
    virtual void NewDesignEvent(const std::string& eventId, float value) = 0;

    static GameAnalyticsSettings& settings() {
        static GameAnalyticsSettings record;
        return record;
    }
    static GameAnalyticsService* current() { return _current; }
    // The service stays the caller's; pass null to leave none.
    static void setCurrent(GameAnalyticsService* service) { _current = service; }

private:
    static inline GameAnalyticsService* _current = nullptr;
};

}  // namespace services
