#pragma once
// Our stand-in for the ad-mediation service. Loads end after a latency with a fill or a
// no-fill; a shown ad raises displayed, a paid impression, then (rewarded, watched to the end)
// the reward and hidden. In a window the ad is a full-screen panel with a countdown and a
// close button; headless it plays out by itself. Steered by the "mediation" settings:
//
//   ads.fill      (--ad-fill) share of loads that get an ad, 0..1 (default 1)
//   ads.latency   (--ad-latency) seconds of real time a load takes (default 1)
//   ads.outcome   (--ad-outcome) headless: "watch" (default), "close" (closed halfway) or "fail"
//   ads.adSeconds length of an ad, real time (default 5)
//   ads.seed      of the fill draws and network picks (default 1)
//   ads.interstitialRevenue, ads.rewardedRevenue, ads.bannerRevenue: dollars per impression
//
// Everything runs in the component's update, on the main thread.

#include "services/mediation/mediation_service.h"
#include "services/settings/service_settings.h"

#include "engine/object/component.h"
#include "engine/object/handle.h"

#include <algorithm>
#include <optional>

#include <map>
#include <random>

namespace services {

class AdPanel;

extern const DeclaredSetting kAdFill;
extern const DeclaredSetting kAdLatency;
extern const DeclaredSetting kAdOutcome;
extern const DeclaredSetting kAdSeconds;
extern const DeclaredSetting kAdSeed;
extern const DeclaredSetting kAdInterstitialRevenue;
extern const DeclaredSetting kAdRewardedRevenue;
extern const DeclaredSetting kAdBannerRevenue;
DeclaredSettings mediationSettings();

struct MediationStats {
    int loadsFilled = 0;
    int loadsUnfilled = 0;
    int interstitialsShown = 0;
    int rewardedShown = 0;
    int rewardsGranted = 0;
    int bannersShown = 0;
    double revenue = 0;  // dollars of every paid impression
};

class MediationStandIn : public engine::Component, public MediationService {
public:
    ~MediationStandIn() override;

    // Also makes this stand-in the current service of its kind.
    void configure(const ServiceSettings& settings, bool interactive);

    void SetUserId(const std::string& userId) override { _userId = userId; }
    void SetHasUserConsent(bool hasUserConsent) override { _hasUserConsent = hasUserConsent; }
    void SetDoNotSell(bool doNotSell) override { _doNotSell = doNotSell; }
    void SetSdkKey(const std::string& sdkKey) override { _sdkKey = sdkKey; }
    void InitializeSdk() override;

    bool IsInterstitialReady(const std::string& adUnitId) const override {
        return isReady(adUnitId, Format::Interstitial);
    }
    void LoadInterstitial(const std::string& adUnitId) override { load(adUnitId, Format::Interstitial); }
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                          const std::string& customData) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override { return isReady(adUnitId, Format::Rewarded); }
    void LoadRewardedAd(const std::string& adUnitId) override { load(adUnitId, Format::Rewarded); }
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                        const std::string& customData) override;

    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void SetBannerBackgroundColor(const std::string&, engine::Color) override {}
    void DestroyBanner(const std::string& adUnitId) override;

    // What the service was told, for tests and summaries.
    const std::string& userId() const { return _userId; }
    bool hasUserConsent() const { return _hasUserConsent; }
    bool doNotSell() const { return _doNotSell; }
    const std::string& sdkKey() const { return _sdkKey; }
    bool bannerShown() const { return _bannerUnit.has_value(); }
    bool showing() const { return _show.active; }
    const MediationStats& stats() const { return _stats; }

    // The ad panel's buttons and countdown.
    void closeShownAd();
    float secondsLeft() const { return _show.active ? std::max(0.f, _show.length - _show.elapsed) : 0.f; }
    bool shownIsRewarded() const { return _show.active && _show.format == Format::Rewarded; }

    void onUpdate() override;

private:
    enum class Format { Interstitial, Rewarded, Banner };
    struct Unit {
        Format format = Format::Interstitial;
        std::string id;
        bool ready = false;
        bool loading = false;
        bool filled = false;
        float loadLeft = 0;
        AdInfo ad;
    };
    struct Show {
        bool active = false;
        Format format = Format::Interstitial;
        std::string unit;
        AdInfo ad;
        float elapsed = 0;
        float length = 0;
        float closeAt = -1;  // headless "close": when it is closed
        bool rewarded = false;
    };

    // Units are kept per format, so one id used for two formats holds two ads.
    static std::string unitKey(const std::string& adUnitId, Format format);
    bool isReady(const std::string& adUnitId, Format format) const;
    void load(const std::string& adUnitId, Format format);
    void show(const std::string& adUnitId, const std::string& placement, Format format);
    AdInfo makeAd(const std::string& adUnitId, Format format);
    void finishLoad(const std::string& adUnitId, Unit& unit);
    void grantReward();
    void hide();

    float _fill = 1;
    float _latency = 1;
    std::string _outcome = "watch";
    float _adSeconds = 5;
    double _interRevenue = 0.012;
    double _rewardedRevenue = 0.021;
    double _bannerRevenue = 0.0006;
    bool _interactive = false;
    bool _initPending = false;
    std::mt19937 _random{1};
    std::string _userId, _sdkKey;
    bool _hasUserConsent = false, _doNotSell = false;
    std::map<std::string, Unit> _units;
    std::optional<std::string> _bannerUnit;
    float _bannerLoadLeft = -1;
    Show _show;
    engine::Handle<AdPanel> _panel;
    engine::Handle<engine::GameObject> _bannerObject;
    MediationStats _stats;
};

}  // namespace services
