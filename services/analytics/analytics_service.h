#pragma once
// The game-analytics service as the game calls it directly, without the SDK facade: today the
// ad event of the ad manager. One service is current at a time; with none, calls are dropped.

#include <cstdint>
#include <string>
#include <string_view>

namespace services {

enum class AdAction { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class AdType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };

std::string_view adActionName(AdAction action);
std::string_view adTypeName(AdType type);

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // One ad step: what happened, to which kind of ad, the ad SDK's name, where it was placed
    // and the player's total play time in whole seconds.
    virtual void NewAdEvent(AdAction action, AdType type, const std::string& sdkName,
                            const std::string& placement, int64_t durationSeconds) = 0;

    static AnalyticsService* current() { return _current; }
    // The service stays the caller's; pass null to leave none.
    static void setCurrent(AnalyticsService* service) { _current = service; }

private:
    static inline AnalyticsService* _current = nullptr;
};

}  // namespace services
