#pragma once
// The game-analytics service: the operations the SDK's adapter calls (progression and design
// events, the event-submission switch, the custom user id, the service's settings record) and
// the ad event the ad manager sends it directly, without the SDK facade. Events may be handed
// over at any time; the submission switch decides what leaves the device. One service is
// current at a time; with none, calls are dropped.

#include <cstdint>
#include <string>
#include <string_view>

namespace services {

enum class AdAction { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class AdType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };
enum class ProgressionStatus { Start, Complete, Fail };

std::string_view adActionName(AdAction action);
std::string_view adTypeName(AdType type);
std::string_view progressionStatusName(ProgressionStatus status);

// The service's own settings record. It is configured outside the code and outlives a play
// session in the editor, which is why an adapter that switches parts of it off must switch them
// back on.
struct AnalyticsSettings {
    bool submitErrors = true;
    bool submitFpsAverage = true;
    bool submitFpsCritical = true;
};

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual void SetEnabledEventSubmission(bool) {}
    virtual void SetCustomId(const std::string&) {}
    virtual void Initialize() {}
    virtual void NewProgressionEvent(ProgressionStatus, const std::string&) {}
    virtual void NewDesignEvent(const std::string&) {}
    virtual void NewDesignEvent(const std::string&, float) {}
    // One ad step: what happened, to which kind of ad, the ad SDK's name, where it was placed
    // and the player's total play time in whole seconds.
    virtual void NewAdEvent(AdAction action, AdType type, const std::string& sdkName,
                            const std::string& placement, int64_t durationSeconds) = 0;

    static AnalyticsSettings& settings() {
        static AnalyticsSettings record;
        return record;
    }
    static AnalyticsService* current() { return _current; }
    // The service stays the caller's; pass null to leave none.
    static void setCurrent(AnalyticsService* service) { _current = service; }

private:
    static inline AnalyticsService* _current = nullptr;
};

}  // namespace services
