/*
 * Runs banners, interstitials and rewarded videos through the mediation service behind the
 * facade's slots. Has and Show calls store the caller's two actions in a pair per ad kind and
 * step, and the service's events later answer that pair through succeed or fail, which empty it
 * first. The start subscribes to the events, passes on privacy choices and ad unit ids, and waits
 * for the initialized event. Paid impressions of all three kinds meet in reportRevenue, which
 * tells the backend and the attribution adapter. In editor play the service is left alone, and Has
 * and Show calls succeed at once.
 */
#include "game/sdk/maxsdk/zelk_max_sdk.h"

#include "game/sdk/zelk.h"
#include "game/sdk/zelk_config_object.h"
#include "game/sdk/zelk_run_mode.h"

#include "engine/component_registry/component_registry.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/handle.h"

#include <algorithm>

namespace zelk {
namespace {

// Asked anew on each use and null while no service exists, so callers test the result.
services::MediationService* service() { return services::MediationService::current(); }

}  // namespace

// The pair is emptied before its action runs: the action may start a new call of the same
// kind, whose pair must survive.
void ZelkMaxSdk::Pair::succeed() {
    // clear() drops the fail action as well, so a pair gives one answer at most: a later fail()
    // finds nothing to run. With an empty pair, as when an event comes that nobody waits for, this
    // does nothing.
    ZelkOnSuccess action = std::move(onSuccess);
    clear();
    if (action) action();
}

void ZelkMaxSdk::Pair::fail(const std::string& reason) {
    ZelkOnFail action = std::move(onFail);
    clear();
    if (action) action(reason);
}

bool ZelkMaxSdk::editorPlay() { return ZelkRunMode::editorPlay(); }

// The reason handed to the game's fail actions: a code named "NoFill" with the info "empty" gives
// "NoFill : empty".
std::string ZelkMaxSdk::errorText(const services::ErrorInfo& error) {
    return std::string(services::errorCodeName(error.code)) + " : " + error.adLoadFailureInfo;
}

void ZelkMaxSdk::onCreate() {
    Zelk* zelk = Zelk::Instance();
    // There is no editor-play test here, unlike in the other adapters: the slots are filled there
    // too, and each method behind them decides what to do in that case.
    if (!zelk) return;
    engine::Handle<ZelkMaxSdk> self(*this);
    // Turns a Has or Show method into a slot. The slot holds a handle and not this, so a call made
    // after the adapter is destroyed is ignored instead of reaching a dead object.
    auto call = [self](void (ZelkMaxSdk::*method)(ZelkOnSuccess, ZelkOnFail)) {
        return [self, method](ZelkOnSuccess onSuccess, ZelkOnFail onFail) {
            if (ZelkMaxSdk* adapter = self.get()) (adapter->*method)(std::move(onSuccess), std::move(onFail));
        };
    };
    zelk->ActionMediationInitAsync = [self](FuncText userId, FuncConsent consent, FuncFlag ccpa, FuncFlag coppa,
                                            FuncFlag att, engine::Transform& zelkTransform) -> engine::Routine {
        if (ZelkMaxSdk* adapter = self.get())
            return adapter->InitializeAsync(userId, consent, ccpa, coppa, att, zelkTransform);
        // The facade needs a routine to wait for even when the adapter is gone, so it gets one
        // that ends at once. This inner lambda captures nothing, because a coroutine lambda's
        // captures live in the lambda object, and this one is a temporary that dies with the
        // return statement.
        return [](void) -> engine::Routine { co_return; }();
    };
    zelk->ActionMediationShowBanner = [self] {
        if (ZelkMaxSdk* adapter = self.get()) adapter->ShowBanner();
    };
    zelk->ActionMediationDestroyBanner = [self] {
        if (ZelkMaxSdk* adapter = self.get()) adapter->DestroyBanner();
    };
    zelk->ActionMediationHasInterstitial = call(&ZelkMaxSdk::HasInterstitial);
    zelk->ActionMediationShowInterstitial = call(&ZelkMaxSdk::ShowInterstitial);
    zelk->ActionMediationHasRewarded = call(&ZelkMaxSdk::HasRewarded);
    zelk->ActionMediationShowRewarded = call(&ZelkMaxSdk::ShowRewarded);
}

void ZelkMaxSdk::onEnable() {
    services::MediationService* mediation = service();
    // _subscribed holds the service whose events are connected. It makes a second call harmless,
    // which matters because InitializeAsync calls this method again: subscribing twice would run
    // each handler twice and report revenue double. Without a service nothing is recorded, so a
    // later call can still subscribe.
    if (!mediation || _subscribed) return;
    _subscribed = mediation;
    services::MediationCallbacks& c = mediation->callbacks;
    c.onSdkInitialized.add(this, &ZelkMaxSdk::OnSdkInitializedEvent);
    c.onBannerLoaded.add(this, &ZelkMaxSdk::OnAdLoadedEventBanner);
    c.onBannerLoadFailed.add(this, &ZelkMaxSdk::OnAdLoadFailedEventBanner);
    c.onBannerClicked.add(this, &ZelkMaxSdk::OnAdClickedEventBanner);
    c.onBannerRevenuePaid.add(this, &ZelkMaxSdk::OnAdRevenuePaidEventBanner);
    c.onBannerReviewCreativeIdGenerated.add(this, &ZelkMaxSdk::OnAdReviewCreativeIdGeneratedEventBanner);
    c.onBannerExpanded.add(this, &ZelkMaxSdk::OnAdExpandedEventBanner);
    c.onBannerCollapsed.add(this, &ZelkMaxSdk::OnAdCollapsedEventBanner);
    c.onInterstitialLoaded.add(this, &ZelkMaxSdk::OnAdLoadedEventInterstitial);
    c.onInterstitialLoadFailed.add(this, &ZelkMaxSdk::OnAdLoadFailedEventInterstitial);
    c.onInterstitialDisplayed.add(this, &ZelkMaxSdk::OnAdDisplayedEventInterstitial);
    c.onInterstitialDisplayFailed.add(this, &ZelkMaxSdk::OnAdDisplayFailedEventInterstitial);
    c.onInterstitialClicked.add(this, &ZelkMaxSdk::OnAdClickedEventInterstitial);
    c.onInterstitialRevenuePaid.add(this, &ZelkMaxSdk::OnAdRevenuePaidEventInterstitial);
    c.onInterstitialReviewCreativeIdGenerated.add(this, &ZelkMaxSdk::OnAdReviewCreativeIdGeneratedEventInterstitial);
    c.onInterstitialHidden.add(this, &ZelkMaxSdk::OnAdHiddenEventInterstitial);
    c.onRewardedLoaded.add(this, &ZelkMaxSdk::OnAdLoadedEventRewarded);
    c.onRewardedLoadFailed.add(this, &ZelkMaxSdk::OnAdLoadFailedEventRewarded);
    c.onRewardedDisplayed.add(this, &ZelkMaxSdk::OnAdDisplayedEventRewarded);
    c.onRewardedDisplayFailed.add(this, &ZelkMaxSdk::OnAdDisplayFailedEventRewarded);
    c.onRewardedClicked.add(this, &ZelkMaxSdk::OnAdClickedEventRewarded);
    c.onRewardedRevenuePaid.add(this, &ZelkMaxSdk::OnAdRevenuePaidEventRewarded);
    c.onRewardedReviewCreativeIdGenerated.add(this, &ZelkMaxSdk::OnAdReviewCreativeIdGeneratedEventRewarded);
    c.onRewardedReceivedReward.add(this, &ZelkMaxSdk::OnAdReceivedRewardEventRewarded);
    c.onRewardedHidden.add(this, &ZelkMaxSdk::OnAdHiddenEventRewarded);
}

void ZelkMaxSdk::onDisable() {
    if (!_subscribed) return;
    // Uses the remembered service, not the current one, because the handlers must be removed from
    // the object they were added to.
    services::MediationCallbacks& c = _subscribed->callbacks;
    // A braced list in a loop needs elements of one type, so it holds the events whose handlers
    // take an ad unit id and an AdInfo. The events with other parameters are removed one by one
    // below. An event added in onEnable needs its removal here, or the service would keep calling
    // a disabled adapter.
    for (auto* event : {&c.onBannerLoaded, &c.onBannerClicked, &c.onBannerRevenuePaid,
                        &c.onBannerReviewCreativeIdGenerated, &c.onBannerExpanded, &c.onBannerCollapsed,
                        &c.onInterstitialLoaded, &c.onInterstitialDisplayed, &c.onInterstitialClicked,
                        &c.onInterstitialRevenuePaid, &c.onInterstitialReviewCreativeIdGenerated,
                        &c.onInterstitialHidden, &c.onRewardedLoaded, &c.onRewardedDisplayed, &c.onRewardedClicked,
                        &c.onRewardedRevenuePaid, &c.onRewardedReviewCreativeIdGenerated, &c.onRewardedHidden})
        event->removeAll(this);
    c.onSdkInitialized.removeAll(this);
    c.onBannerLoadFailed.removeAll(this);
    c.onInterstitialLoadFailed.removeAll(this);
    c.onRewardedLoadFailed.removeAll(this);
    c.onInterstitialDisplayFailed.removeAll(this);
    c.onRewardedDisplayFailed.removeAll(this);
    c.onRewardedReceivedReward.removeAll(this);
    // Lets the next onEnable subscribe again.
    _subscribed = nullptr;
}

engine::Routine ZelkMaxSdk::InitializeAsync(FuncText funcPrivacyGetUserId,
                                            FuncConsent funcPrivacyGetConsentByDpsTemplateIdOrName,
                                            FuncFlag funcPrivacyGetCcpaFlag, FuncFlag, FuncFlag, engine::Transform&) {
    // Ends before anything is touched, so the facade's wait is over at once in editor play.
    if (editorPlay()) co_return;
    engine::log::info("ZelkMaxSdk.Initialize start");
    services::MediationService* mediation = service();
    if (!mediation) {
        engine::log::error("ZelkMaxSdk.Initialize no mediation service: ads stay off");
        co_return;
    }
    onEnable();  // the service may have been made after this adapter
    _hasConsent = funcPrivacyGetConsentByDpsTemplateIdOrName(DpsTemplateIdOrName());
    // The user id, the consent and the do-not-sell flag are all set before InitializeSdk, so the
    // service starts with them. The CCPA flag travels separately here and does not turn
    // _hasConsent off, as it does in the analytics adapters.
    if (_hasConsent) mediation->SetUserId(funcPrivacyGetUserId());
    mediation->SetHasUserConsent(_hasConsent);
    mediation->SetDoNotSell(funcPrivacyGetCcpaFlag());
    // Without a configuration object the key and the ad unit ids keep the values the members
    // already have.
    if (const ZelkConfigObject* config = Zelk::hooks().ZelkConfigObject.get()) {
        _sdkKey = config->maxsdk_applovinSdkKey();
        _adUnitIdBanner = config->maxsdk_adUnitAndroidBanner();
        _adUnitIdInterstitial = config->maxsdk_adUnitAndroidInterstitial();
        _adUnitIdRewarded = config->maxsdk_adUnitAndroidRewarded();
    }
    mediation->SetSdkKey(_sdkKey);
    // The call only begins the work. The loop below gives control back every frame until
    // OnSdkInitializedEvent sets _initialized, which is why the subscription has to come earlier
    // in this method. The flag is not cleared here, so a repeated start passes the loop at once.
    mediation->InitializeSdk();
    while (!_initialized) co_await engine::nextFrame();
    engine::log::info("ZelkMaxSdk.Initialize end");
}

void ZelkMaxSdk::ShowBanner() {
    services::MediationService* mediation = service();
    if (editorPlay() || !mediation) return;
    engine::log::info("ZelkMaxSdk.ShowBanner");
    // The extra parameter and the background colour belong to the ad unit id and are set before
    // the banner is created, so they hold from its first display. The caller gets no answer: the
    // banner's load events are only logged.
    mediation->SetBannerExtraParameter(_adUnitIdBanner, "adaptive_banner", "false");
    mediation->SetBannerBackgroundColor(_adUnitIdBanner, {1, 1, 1, 1});
    mediation->CreateBanner(_adUnitIdBanner, services::BannerPosition::BottomCenter);
}

void ZelkMaxSdk::DestroyBanner() {
    services::MediationService* mediation = service();
    if (editorPlay() || !mediation) return;
    engine::log::info("ZelkMaxSdk.DestroyBanner");
    mediation->DestroyBanner(_adUnitIdBanner);
}

void ZelkMaxSdk::HasInterstitial(ZelkOnSuccess onSuccess, ZelkOnFail onFail) {
    // In editor play the question is answered with yes straight away, so game code that waits for
    // an ad can go on without a service.
    if (editorPlay()) {
        if (onSuccess) onSuccess();
        return;
    }
    engine::log::info("ZelkMaxSdkHasInterstitial start");
    services::MediationService* mediation = service();
    if (mediation && mediation->IsInterstitialReady(_adUnitIdInterstitial)) {
        // An ad is ready, so a pair still waiting for a load is dropped; a late load event then
        // cannot answer that older request.
        _interstitialOnLoad.clear();
        engine::log::info("ZelkMaxSdkHasInterstitial end was ready");
        if (onSuccess) onSuccess();
        return;
    }
    // The pair must be in place before the load starts, because the load events answer through it.
    // It holds one request: a second call during loading replaces the first, whose actions are
    // then not run.
    _interstitialOnLoad = {std::move(onSuccess), std::move(onFail)};
    engine::log::info("ZelkMaxSdkHasInterstitial end loading");
    if (mediation) mediation->LoadInterstitial(_adUnitIdInterstitial);
}

// Works like HasInterstitial with a pair of its own, so an interstitial and a rewarded video can
// load at the same time without answering each other's callers.
void ZelkMaxSdk::HasRewarded(ZelkOnSuccess onSuccess, ZelkOnFail onFail) {
    if (editorPlay()) {
        if (onSuccess) onSuccess();
        return;
    }
    engine::log::info("ZelkMaxSdkHasRewarded start");
    services::MediationService* mediation = service();
    // With a video already loaded the caller is answered before this method returns; otherwise the
    // answer comes later from the loaded or load-failed event. Callers must cope with both
    // timings.
    if (mediation && mediation->IsRewardedAdReady(_adUnitIdRewarded)) {
        _rewardedOnLoad.clear();
        engine::log::info("ZelkMaxSdkHasRewarded end was ready");
        if (onSuccess) onSuccess();
        return;
    }
    _rewardedOnLoad = {std::move(onSuccess), std::move(onFail)};
    engine::log::info("ZelkMaxSdkHasRewarded end loading");
    if (mediation) mediation->LoadRewardedAd(_adUnitIdRewarded);
}

void ZelkMaxSdk::ShowInterstitial(ZelkOnSuccess onSuccess, ZelkOnFail onFail) {
    if (editorPlay()) {
        if (onSuccess) onSuccess();
        return;
    }
    engine::log::info("ZelkMaxSdk.ShowInterstitial start");
    services::MediationService* mediation = service();
    // Readiness is tested again although HasInterstitial may have confirmed it, because a caller
    // can come here without asking or after the ad has been used.
    if (mediation && mediation->IsInterstitialReady(_adUnitIdInterstitial)) {
        // Stored before the ad is shown, since the display-failed and hidden events answer through
        // this pair. Success therefore means that the ad was closed, not that it appeared.
        _interstitialOnShow = {std::move(onSuccess), std::move(onFail)};
        mediation->ShowInterstitial(_adUnitIdInterstitial);
        engine::log::info("ZelkMaxSdk.ShowInterstitial end showing");
        return;
    }
    // The text starts with the game object's name and goes both to the log and to the caller as
    // the reason.
    std::string text = gameObject().name() + ".ShowInterstitial end error: you must invoke HasInterstitial first!";
    engine::log::error(text);
    if (onFail) onFail(text);
    _interstitialOnShow.clear();
}

void ZelkMaxSdk::ShowRewarded(ZelkOnSuccess onSuccess, ZelkOnFail onFail) {
    if (editorPlay()) {
        if (onSuccess) onSuccess();
        return;
    }
    engine::log::info("ZelkMaxSdk.ShowRewarded start");
    services::MediationService* mediation = service();
    if (mediation && mediation->IsRewardedAdReady(_adUnitIdRewarded)) {
        // Three events can answer this pair: the reward makes it succeed, a display failure makes
        // it fail, and hiding the ad makes it fail if the pair is still unanswered.
        _rewardedOnShow = {std::move(onSuccess), std::move(onFail)};
        mediation->ShowRewardedAd(_adUnitIdRewarded);
        engine::log::info("ZelkMaxSdk.ShowRewarded end showing");
        return;
    }
    std::string text = gameObject().name() + ".ShowRewarded end error: no rewarded video is loaded, invoke HasRewarded first!";
    engine::log::error(text);
    if (onFail) onFail(text);
    _rewardedOnShow.clear();
}

void ZelkMaxSdk::reportRevenue(const services::AdInfo& ad) {
    ZelkAdRevenue revenue;
    revenue.platform = "MAX";
    revenue.adType = ad.adFormat;
    revenue.adUnitId = ad.adUnitIdentifier;
    revenue.placement = ad.placement;
    revenue.revenue = ad.revenue;
    revenue.precision = ad.revenuePrecision;
    revenue.network = ad.networkName;
    revenue.networkPlacement = ad.networkPlacement;
    revenue.dspName = ad.dspName;
    revenue.creativeId = ad.creativeIdentifier;
    revenue.waterfallName = ad.waterfallInfo.name;
    revenue.testName = ad.waterfallInfo.testName;
    revenue.latency = ad.waterfallInfo.latencyMillis;
    // Keeps one latency per network, in order of first appearance, and a later response of the
    // same network overwrites the earlier one. Responses A 120, B 300, A 80 give A 80, B 300.
    for (const services::NetworkResponseInfo& response : ad.waterfallInfo.networkResponses) {
        auto same = std::find_if(revenue.latencyNetwork.begin(), revenue.latencyNetwork.end(),
                                 [&](const auto& entry) { return entry.first == response.mediatedNetworkName; });
        if (same != revenue.latencyNetwork.end())
            same->second = response.latencyMillis;
        else
            revenue.latencyNetwork.emplace_back(response.mediatedNetworkName, response.latencyMillis);
    }
    // Either slot may be empty, for example when its adapter is not present, and is then skipped
    // without affecting the other. The backend gets the full record, the attribution adapter only
    // the network, the amount and the currency.
    if (auto backend = Zelk::hooks().Zovuvododo.ActionZovuvododoOnAdRevenueEarnedMax) backend(revenue);
    if (auto attribution = Zelk::hooks().ActionAttributionAdRevenueEventMaxSdk) attribution(ad.networkName, ad.revenue, "USD");
}

void ZelkMaxSdk::OnSdkInitializedEvent() {
    if (editorPlay()) return;
    // Releases the loop in InitializeAsync.
    _initialized = true;
    engine::log::info("ZelkMaxSdk.OnSdkInitializedEvent");
}

// Defines a whole handler from its name and parameter types. The variadic part is needed because
// the parameter list contains a comma, and #handler turns the name into text, so
// OnAdExpandedEventBanner logs "ZelkMaxSdk.OnAdExpandedEventBanner".
#define ZELK_MAX_LOG_ONLY(handler, ...)                          \
    void ZelkMaxSdk::handler(__VA_ARGS__) {                      \
        if (!editorPlay()) engine::log::info("ZelkMaxSdk." #handler); \
    }

// These events change no state and answer no pair. In particular a displayed interstitial or video
// does not count as success yet, and a failed banner load starts no new attempt here.
ZELK_MAX_LOG_ONLY(OnAdLoadedEventBanner, const std::string&, const services::AdInfo&)
ZELK_MAX_LOG_ONLY(OnAdLoadFailedEventBanner, const std::string&, const services::ErrorInfo&)
ZELK_MAX_LOG_ONLY(OnAdClickedEventBanner, const std::string&, const services::AdInfo&)
ZELK_MAX_LOG_ONLY(OnAdReviewCreativeIdGeneratedEventBanner, const std::string&, const services::AdInfo&)
ZELK_MAX_LOG_ONLY(OnAdExpandedEventBanner, const std::string&, const services::AdInfo&)
ZELK_MAX_LOG_ONLY(OnAdCollapsedEventBanner, const std::string&, const services::AdInfo&)
ZELK_MAX_LOG_ONLY(OnAdDisplayedEventInterstitial, const std::string&, const services::AdInfo&)
ZELK_MAX_LOG_ONLY(OnAdClickedEventInterstitial, const std::string&, const services::AdInfo&)
ZELK_MAX_LOG_ONLY(OnAdReviewCreativeIdGeneratedEventInterstitial, const std::string&, const services::AdInfo&)
ZELK_MAX_LOG_ONLY(OnAdDisplayedEventRewarded, const std::string&, const services::AdInfo&)
ZELK_MAX_LOG_ONLY(OnAdClickedEventRewarded, const std::string&, const services::AdInfo&)
ZELK_MAX_LOG_ONLY(OnAdReviewCreativeIdGeneratedEventRewarded, const std::string&, const services::AdInfo&)
#undef ZELK_MAX_LOG_ONLY

void ZelkMaxSdk::OnAdRevenuePaidEventBanner(const std::string&, const services::AdInfo& ad) {
    // The three revenue handlers differ in their logging and share reportRevenue, so one paid
    // event gives one report to each filled slot.
    if (editorPlay()) return;
    engine::log::info("ZelkMaxSdk.OnAdRevenuePaidEventBanner adInfo:" + ad.toString());
    reportRevenue(ad);
}

void ZelkMaxSdk::OnAdRevenuePaidEventInterstitial(const std::string&, const services::AdInfo& ad) {
    if (editorPlay()) return;
    engine::log::info("ZelkMaxSdk.OnAdRevenuePaidEventInterstitial adInfo:" + ad.toString());
    reportRevenue(ad);
}

void ZelkMaxSdk::OnAdRevenuePaidEventRewarded(const std::string&, const services::AdInfo& ad) {
    if (editorPlay()) return;
    reportRevenue(ad);
}

void ZelkMaxSdk::OnAdLoadedEventInterstitial(const std::string&, const services::AdInfo&) {
    if (editorPlay()) return;
    engine::log::info("ZelkMaxSdk.OnAdLoadedEventInterstitial");
    // Answers the caller of HasInterstitial. If the load was not awaited, the pair is empty and
    // the event has no effect beyond the log.
    _interstitialOnLoad.succeed();
}

void ZelkMaxSdk::OnAdLoadFailedEventInterstitial(const std::string&, const services::ErrorInfo& error) {
    if (editorPlay()) return;
    engine::log::info("ZelkMaxSdk.OnAdLoadFailedEventInterstitial, code: " +
                      std::string(services::errorCodeName(error.code)) + ", description: " + error.adLoadFailureInfo);
    // No new load is started here; the next HasInterstitial call does that. The game may make that
    // call from inside its fail action, because the pair is already empty by then.
    _interstitialOnLoad.fail(errorText(error));
}

void ZelkMaxSdk::OnAdDisplayFailedEventInterstitial(const std::string&, const services::ErrorInfo& error,
                                                    const services::AdInfo&) {
    if (editorPlay()) return;
    engine::log::info("ZelkMaxSdk.OnAdDisplayFailedEventInterstitial, code: " +
                      std::string(services::errorCodeName(error.code)) + ", description: " + error.adLoadFailureInfo);
    // Settles the show request, so a hidden event that still follows finds an empty pair and
    // cannot report success.
    _interstitialOnShow.fail(errorText(error));
}

void ZelkMaxSdk::OnAdHiddenEventInterstitial(const std::string&, const services::AdInfo&) {
    if (editorPlay()) return;
    engine::log::info("ZelkMaxSdk.OnAdHiddenEventInterstitial");
    // The success action runs once the ad is gone, so the game can continue from it directly.
    _interstitialOnShow.succeed();
}

void ZelkMaxSdk::OnAdLoadedEventRewarded(const std::string&, const services::AdInfo&) {
    if (editorPlay()) return;
    engine::log::info("ZelkMaxSdk.OnAdLoadedEventRewarded");
    // The success action may call ShowRewarded at once, as the demo screen does; that request uses
    // the separate _rewardedOnShow pair.
    _rewardedOnLoad.succeed();
}

void ZelkMaxSdk::OnAdLoadFailedEventRewarded(const std::string&, const services::ErrorInfo& error) {
    if (editorPlay()) return;
    engine::log::info("ZelkMaxSdk.OnAdLoadFailedEventRewarded, code: " +
                      std::string(services::errorCodeName(error.code)) + ", description: " + error.adLoadFailureInfo);
    // Ends the wait begun by HasRewarded, with the error's name and description as the reason.
    _rewardedOnLoad.fail(errorText(error));
}

void ZelkMaxSdk::OnAdDisplayFailedEventRewarded(const std::string&, const services::ErrorInfo& error,
                                                const services::AdInfo&) {
    if (editorPlay()) return;
    engine::log::info("ZelkMaxSdk.OnAdDisplayFailedEventRewarded, code :  " +
                      std::string(services::errorCodeName(error.code)) + ", description : " + error.adLoadFailureInfo);
    // Empties the show pair, so the hidden handler cannot fail the same request a second time.
    _rewardedOnShow.fail(errorText(error));
}

void ZelkMaxSdk::OnAdReceivedRewardEventRewarded(const std::string&, const services::Reward& reward,
                                                 const services::AdInfo&) {
    if (editorPlay()) return;
    engine::log::info("ZelkMaxSdk.OnAdReceivedRewardEventRewarded, amount = " + std::to_string(reward.amount) +
                      " name = " + reward.label);
    // The reward event, not the closing of the video, makes the request succeed. Amount and label
    // are only logged, and the success action gets neither, so the game decides by itself what to
    // grant.
    _rewardedOnShow.succeed();
}

void ZelkMaxSdk::OnAdHiddenEventRewarded(const std::string&, const services::AdInfo&) {
    if (editorPlay()) return;
    engine::log::info("ZelkMaxSdk.OnAdHiddenEventRewarded");
    // A fail action still present means that no reward and no display failure has answered the
    // request. In the usual order, reward then hidden, succeed() has already emptied the pair and
    // nothing runs here. When hidden comes first, the caller is told of a failure.
    if (_rewardedOnShow.onFail)
        _rewardedOnShow.fail(
            "Manually failing as a failsafe, as we received ad hidden event before others, which is an unexpected "
            "behaviour; but can happen sometimes");
    _rewardedOnShow.clear();
}

void registerMaxSdkTypes() { engine::registerComponent<ZelkMaxSdk>("ZelkMaxSdk"); }

}  // namespace zelk
