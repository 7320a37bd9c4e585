/*
 * Sets the contract between an ad service and the code that shows ads. Requests return nothing;
 * their results come back through the events in the service's callbacks member. Listeners
 * therefore belong to one service object and do not move along when another becomes current. A
 * full-screen ad is loaded, then shown, then hidden, and needs a new load before its unit can be
 * shown again.
 */
#pragma once
// The ad-mediation service as the mediation adapter uses it: privacy and key settings,
// initialisation, interstitials and rewarded ads by ad-unit id (ready, load, show), banners,
// and the callbacks it raises. Callbacks arrive on the main thread. One service is current
// at a time.

#include "engine/event/event.h"
#include "engine/math/math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace services {

struct NetworkResponseInfo {
    std::string mediatedNetworkName;
    int64_t latencyMillis = 0;
};

struct WaterfallInfo {
    std::string name;
    std::string testName;
    int64_t latencyMillis = 0;
    std::vector<NetworkResponseInfo> networkResponses;
};

// Owns all its strings, so a copy stays valid after the callback that delivered it. A default one
// has empty strings and zero revenue.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;  // "BANNER", "INTER", "REWARDED"
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeIdentifier;
    // For a single impression, so amounts are small: 0.012 is 1.2 cents.
    double revenue = 0;  // US dollars
    std::string revenuePrecision;
    std::string dspName;
    WaterfallInfo waterfallInfo;

    std::string toString() const;
};

// A new enumerator also needs a case in errorCodeName, which otherwise reports it as
// "Unspecified".
enum class ErrorCode {
    Unspecified,
    NoFill,
    AdLoadFailed,
    AdDisplayFailed,
    NetworkError,
    NetworkTimeout,
    NoNetwork,
    FullscreenAdAlreadyShowing,
    FullscreenAdNotReady,
};
std::string_view errorCodeName(ErrorCode code);

struct ErrorInfo {
    ErrorCode code = ErrorCode::Unspecified;
    std::string message;
    std::string adLoadFailureInfo;
};

struct Reward {
    std::string label;
    int amount = 0;
};

enum class BannerPosition { TopCenter, BottomCenter };

// Every callback names the ad unit first.
struct MediationCallbacks {
    // The exception to the rule above: it concerns the whole service, so it carries no ad unit.
    engine::Event<> onSdkInitialized;

    engine::Event<const std::string&, const AdInfo&> onBannerLoaded;
    engine::Event<const std::string&, const ErrorInfo&> onBannerLoadFailed;
    engine::Event<const std::string&, const AdInfo&> onBannerClicked;
    engine::Event<const std::string&, const AdInfo&> onBannerRevenuePaid;
    engine::Event<const std::string&, const AdInfo&> onBannerReviewCreativeIdGenerated;
    engine::Event<const std::string&, const AdInfo&> onBannerExpanded;
    engine::Event<const std::string&, const AdInfo&> onBannerCollapsed;

    engine::Event<const std::string&, const AdInfo&> onInterstitialLoaded;
    engine::Event<const std::string&, const ErrorInfo&> onInterstitialLoadFailed;
    engine::Event<const std::string&, const AdInfo&> onInterstitialDisplayed;
    // Comes in place of the displayed event. The ad info is blank when the show failed because
    // nothing was loaded, so listeners must not count on its fields.
    engine::Event<const std::string&, const ErrorInfo&, const AdInfo&> onInterstitialDisplayFailed;
    engine::Event<const std::string&, const AdInfo&> onInterstitialClicked;
    engine::Event<const std::string&, const AdInfo&> onInterstitialRevenuePaid;
    engine::Event<const std::string&, const AdInfo&> onInterstitialReviewCreativeIdGenerated;
    engine::Event<const std::string&, const AdInfo&> onInterstitialHidden;

    engine::Event<const std::string&, const AdInfo&> onRewardedLoaded;
    engine::Event<const std::string&, const ErrorInfo&> onRewardedLoadFailed;
    engine::Event<const std::string&, const AdInfo&> onRewardedDisplayed;
    engine::Event<const std::string&, const ErrorInfo&, const AdInfo&> onRewardedDisplayFailed;
    engine::Event<const std::string&, const AdInfo&> onRewardedClicked;
    engine::Event<const std::string&, const AdInfo&> onRewardedRevenuePaid;
    engine::Event<const std::string&, const AdInfo&> onRewardedReviewCreativeIdGenerated;
    engine::Event<const std::string&, const Reward&, const AdInfo&> onRewardedReceivedReward;
    engine::Event<const std::string&, const AdInfo&> onRewardedHidden;
};

class MediationService {
public:
    virtual ~MediationService() = default;

    MediationCallbacks callbacks;

    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetHasUserConsent(bool hasUserConsent) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void InitializeSdk() = 0;  // onSdkInitialized follows

    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    // Default arguments come from the static type of the call, so calls through this base use the
    // ones given here, whatever an override declares.
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement = {},
                                  const std::string& customData = {}) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {},
                                const std::string& customData = {}) = 0;

    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;

    static MediationService* current() { return _current; }
    static void setCurrent(MediationService* service) { _current = service; }

private:
    // Inline, so every file that includes this header shares the same pointer without a definition
    // in a source file.
    static inline MediationService* _current = nullptr;
};

}  // namespace services
