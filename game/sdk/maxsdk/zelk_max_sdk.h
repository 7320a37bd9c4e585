/*
 * Declares a scene component that doubles as an SDK adapter started asynchronously.
 * InitializeAsync receives the privacy answers as callables, and the readiness and show calls take
 * a success and a failure action instead of returning a result. Four Pair members can hold those
 * actions between a call and the service event that settles it. The private On... handlers cover
 * the start of the service and the life of an ad in each of the three formats.
 */
#pragma once
// The mediation adapter: banner, interstitial and rewarded calls behind the facade's
// MEDIATION_ calls, and every paid impression reported to the backend client and the
// attribution adapter through the facade's slots (skipped while empty). Each kind of call keeps
// at most one pending pair of actions; a newer call replaces it. In editor play every call
// does nothing, except that readiness and show calls succeed at once.

#include "game/sdk/zelk_third_party_sdk.h"
#include "services/mediation/mediation_service.h"

#include "engine/object/component.h"

#include <string>

namespace zelk {

class ZelkMaxSdk : public engine::Component, public IZelkThirdPartySdkAsyncInitialization {
public:
    // The key for the consent lookup. The consent adapter compares such a key exactly with a
    // record's template id and data-processor name, so one that matches no record yields no
    // consent, while an empty one would yield consent.
    std::string DpsTemplateIdOrName() const override { return "fHczTMzX8"; }
    // The functions arrive by value, so the routine can own them across its pauses. The transform
    // is only a reference and must outlive the routine.
    engine::Routine InitializeAsync(FuncText funcPrivacyGetUserId, FuncConsent funcPrivacyGetConsentByDpsTemplateIdOrName,
                                    FuncFlag funcPrivacyGetCcpaFlag, FuncFlag funcPrivacyGetCoppaFlag,
                                    FuncFlag funcPrivacyGetAttFlag, engine::Transform& zelkTransform) override;

    void ShowBanner();
    void DestroyBanner();
    void HasInterstitial(ZelkOnSuccess onSuccess, ZelkOnFail onFail);
    void ShowInterstitial(ZelkOnSuccess onSuccess, ZelkOnFail onFail);
    void HasRewarded(ZelkOnSuccess onSuccess, ZelkOnFail onFail);
    void ShowRewarded(ZelkOnSuccess onSuccess, ZelkOnFail onFail);

    bool hasConsent() const { return _hasConsent; }
    bool initialized() const { return _initialized; }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    // Both outcomes of one pending call, kept together so that they are stored, replaced and
    // cleared as a unit.
    struct Pair {
        ZelkOnSuccess onSuccess;
        ZelkOnFail onFail;
        // Assigning a default Pair resets both actions at once, so neither outcome of a settled
        // call is left behind.
        void clear() { *this = {}; }
        void succeed();
        void fail(const std::string& reason);
    };

    static bool editorPlay();
    static std::string errorText(const services::ErrorInfo& error);
    // Takes the ad's data alone, without a format, so one function can serve the paid events of
    // all three formats.
    void reportRevenue(const services::AdInfo& ad);

    void OnSdkInitializedEvent();
    void OnAdLoadedEventBanner(const std::string&, const services::AdInfo&);
    void OnAdLoadFailedEventBanner(const std::string&, const services::ErrorInfo&);
    void OnAdClickedEventBanner(const std::string&, const services::AdInfo&);
    void OnAdRevenuePaidEventBanner(const std::string&, const services::AdInfo&);
    void OnAdReviewCreativeIdGeneratedEventBanner(const std::string&, const services::AdInfo&);
    void OnAdExpandedEventBanner(const std::string&, const services::AdInfo&);
    void OnAdCollapsedEventBanner(const std::string&, const services::AdInfo&);
    void OnAdLoadedEventInterstitial(const std::string&, const services::AdInfo&);
    void OnAdLoadFailedEventInterstitial(const std::string&, const services::ErrorInfo&);
    void OnAdDisplayedEventInterstitial(const std::string&, const services::AdInfo&);
    // A display failure carries the ad as well as the error, because an ad had already loaded; a
    // load failure has only the error.
    void OnAdDisplayFailedEventInterstitial(const std::string&, const services::ErrorInfo&, const services::AdInfo&);
    void OnAdClickedEventInterstitial(const std::string&, const services::AdInfo&);
    void OnAdRevenuePaidEventInterstitial(const std::string&, const services::AdInfo&);
    void OnAdReviewCreativeIdGeneratedEventInterstitial(const std::string&, const services::AdInfo&);
    void OnAdHiddenEventInterstitial(const std::string&, const services::AdInfo&);
    void OnAdLoadedEventRewarded(const std::string&, const services::AdInfo&);
    void OnAdLoadFailedEventRewarded(const std::string&, const services::ErrorInfo&);
    void OnAdDisplayedEventRewarded(const std::string&, const services::AdInfo&);
    void OnAdDisplayFailedEventRewarded(const std::string&, const services::ErrorInfo&, const services::AdInfo&);
    void OnAdClickedEventRewarded(const std::string&, const services::AdInfo&);
    void OnAdRevenuePaidEventRewarded(const std::string&, const services::AdInfo&);
    void OnAdReviewCreativeIdGeneratedEventRewarded(const std::string&, const services::AdInfo&);
    // The reward has an event of its own, so a hidden ad does not by itself prove that the reward
    // was earned.
    void OnAdReceivedRewardEventRewarded(const std::string&, const services::Reward&, const services::AdInfo&);
    void OnAdHiddenEventRewarded(const std::string&, const services::AdInfo&);

    bool _hasConsent = false;
    bool _initialized = false;
    std::string _sdkKey;
    std::string _adUnitIdBanner;
    std::string _adUnitIdInterstitial;
    std::string _adUnitIdRewarded;
    // Loading and showing have separate pairs, so a readiness question and a show call for the
    // same format can be pending together without replacing each other.
    Pair _interstitialOnLoad;
    Pair _interstitialOnShow;
    Pair _rewardedOnLoad;
    Pair _rewardedOnShow;
    // Null at first. Holding the service rather than a plain flag lets the handlers be detached
    // from the same object they were attached to.
    services::MediationService* _subscribed = nullptr;
};

// The adapter's component name for scene files.
void registerMaxSdkTypes();

}  // namespace zelk
