/*
 * Loads and shows interstitial and rewarded ads through the zelk facade, and reports the steps as
 * custom events and as ad events. A show has two stages: a Has call asks whether an ad is ready,
 * and its positive answer makes the Show call. The answers arrive in callbacks that hold a handle
 * to the manager and do nothing once it is gone. Interstitials are attempted after each update and
 * spaced by _lastTimeInterShow, which rewarded ads restart as well.
 */
#include "game/ads/ad_manager.h"

#include "game/analytics/progression_events.h"
#include "game/remote_values/remote_values_getter.h"
#include "game/presentation/interstitial_pause.h"
#include "game/sdk/zelk.h"
#include "services/analytics/analytics_service.h"

#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/tween/tweens.h"

#include <cmath>

namespace game {
namespace {

engine::Handle<ADManager> gIns;

using services::AdAction;
using services::AdType;

// The ad event sent straight to the analytics service: no ad SDK name, and the player's total
// play time in whole seconds.
void adEvent(AdAction action, AdType type, const std::string& placement) {
    services::AnalyticsService* analytics = services::AnalyticsService::current();
    if (!analytics) return;
    double played = std::trunc(double(ProgressionEvents::Ins().playDuration()));
    analytics->NewAdEvent(action, type, "", placement, int64_t(played));
}

void customEvent(const std::string& key) { zelk::Zelk::ANALYTICS_CustomEvent(key); }

// Runs `f` on the manager while it lives; facade answers may outlive the scene.
template <class F>
auto whileAlive(engine::Handle<ADManager> handle, F f) {
    // Takes whatever arguments the facade passes and drops them. When the manager is gone, nothing
    // inside `f` runs, so a caller's success and failure callbacks may both stay silent.
    return [handle, f](auto&&...) {
        ADManager* live = handle.get();
        if (live && !live->isDestroying()) f(*live);
    };
}

}  // namespace

// Falls back to searching the current world when the handle is empty, so a caller that runs before
// onCreate can still find the manager. Returns null when there is no world or it holds no manager.
ADManager* ADManager::Ins() {
    if (ADManager* live = gIns.get()) return live;
    engine::World* world = engine::World::current();
    if (!world) return nullptr;
    gIns = world->findFirstObjectOfType<ADManager>();
    return gIns.get();
}

// The common start of the analytics keys: a Verison of "1.2" gives "AD_1.2", and then keys such as
// "AD_1.2:Inter:Request".
std::string ADManager::firstColumn() { return "AD_" + ProgressionEvents::Ins().Verison; }

double ADManager::now() const { return world().time().time; }

void ADManager::onCreate() {
    gIns = *this;
    InterstitialPause::setAdManager(*this);
}

void ADManager::onDestroy() {
    // Cleared only while it still names this object, so an old manager destroyed late does not
    // wipe out a newer one.
    if (gIns.get() == this) gIns.reset();
}

void ADManager::onFirstFrame() {
    // Starts the interval now, so the first interstitial has to wait a full delay too.
    _lastTimeInterShow = now();
    LoadRewarded();
    LoadInter();
    // Ads removed by an offer re-applied before this first frame keep the banner off.
    if (!isAdsRemoved) zelk::Zelk::MEDIATION_ShowBanner();
}

void ADManager::afterUpdate() {
    if (!isAdsRemoved) ShowInter();
}

void ADManager::retryLater(void (ADManager::*load)()) {
    engine::Tweens* tweens = engine::Tweens::current();
    if (!tweens) return;
    // The wait runs in real time, so a paused or slowed game clock does not hold up the retry. The
    // handle covers a manager destroyed in the meantime.
    tweens->delayedCall(
        kLoadRetrySeconds, whileAlive(engine::Handle<ADManager>(*this), [load](ADManager& m) { (m.*load)(); }),
        engine::TimeMode::Real);
}

// Asks whether a rewarded ad is ready and tells rewardedAction's listeners the answer. A negative
// answer schedules this same method again, so the asking goes on every kLoadRetrySeconds until one
// is ready.
void ADManager::LoadRewarded() {
    engine::Handle<ADManager> self(*this);
    zelk::Zelk::MEDIATION_HasRewarded(whileAlive(self,
                                                 [](ADManager& m) {
                                                     engine::log::info("Rewarded y\xEF\xBF\xBDklendi_");
                                                     m.rewardedAction.invoke(true);
                                                 }),
                                      whileAlive(self, [](ADManager& m) {
                                          engine::log::info("Rewarded y\xEF\xBF\xBDklenemedi_");
                                          m.rewardedAction.invoke(false);
                                          m.retryLater(&ADManager::LoadRewarded);
                                      }));
}

void ADManager::LoadInter() {
    // Checked on each retry as well, so removing ads also ends a retry chain already under way.
    if (isAdsRemoved) return;
    engine::Handle<ADManager> self(*this);
    zelk::Zelk::MEDIATION_HasInterstitial(
        whileAlive(self, [](ADManager&) { engine::log::info("Inter Y\xEF\xBF\xBDklendi"); }),
        whileAlive(self, [](ADManager& m) {
            m.retryLater(&ADManager::LoadInter);
            engine::log::info("Inter y\xEF\xBF\xBDklenemedi");
        }));
}

bool ADManager::CanShowInter() {
    if (isAdsRemoved || _interPauseCount > 0) return false;
    // This query also writes: during the start delay each call restarts the interval. With a start
    // delay of 60 and a delay of 30, the first interstitial can come just after 90 seconds of
    // play, not at 60.
    if (ProgressionEvents::Ins().playDuration() < RemoteValuesGetter::InterStartDelay()) _lastTimeInterShow = now();
    return now() - _lastTimeInterShow > RemoteValuesGetter::InterDelay();
}

void ADManager::ShowInter(std::function<void()> onSuccess, std::function<void()> onFail) {
    if (!CanShowInter()) {
        // A refusal answers the caller at once and sends no analytics, since nothing was
        // requested.
        if (onFail) onFail();
        return;
    }
    // The request and failure ad events carry this same placement, so the AdAction is what tells
    // them apart.
    const std::string placement = firstColumn() + ":Inter:Showed";
    customEvent(firstColumn() + ":Inter:Request");
    adEvent(AdAction::Request, AdType::Interstitial, placement);
    engine::Handle<ADManager> self(*this);
    auto notAvailable = whileAlive(self, [placement, onFail](ADManager& m) {
        adEvent(AdAction::FailedShow, AdType::Interstitial, placement);
        if (onFail) onFail();
        // Starts loading again, and with it the retry chain if there is still no ad.
        m.LoadInter();
        engine::log::info("Inter y\xEF\xBF\xBDklenemedi");
        customEvent(firstColumn() + ":Inter:Fail");
    });
    auto available = whileAlive(self, [self, placement, onSuccess, onFail](ADManager&) {
        adEvent(AdAction::Show, AdType::Interstitial, placement);
        engine::log::info("Inter Y\xEF\xBF\xBDklendi G\xEF\xBF\xBDsteriliyor . . .");
        auto shown = whileAlive(self, [onSuccess](ADManager& m) {
            // The interval restarts before the callbacks run, so a callback that asks CanShowInter
            // already sees the new time.
            m._lastTimeInterShow = m.now();
            engine::log::info("Inter Zaman S\xEF\xBF\xBD""f\xEF\xBF\xBDrland\xEF\xBF\xBDr.");
            if (onSuccess) onSuccess();
            m.onInterShowed.invoke();
            engine::log::info("Inter g\xEF\xBF\xBDsterildi");
            ProgressionEvents::Ins().FirstInterAd();
            customEvent(firstColumn() + ":Inter:Succsess");
        });
        auto notShown = whileAlive(self, [placement, onFail](ADManager&) {
            adEvent(AdAction::FailedShow, AdType::Interstitial, placement);
            if (onFail) onFail();
            engine::log::info("Inter g\xEF\xBF\xBDsterilemedi");
            customEvent(firstColumn() + ":Inter:Fail");
        });
        zelk::Zelk::MEDIATION_ShowInterstitial(shown, notShown);
    });
    zelk::Zelk::MEDIATION_HasInterstitial(available, notAvailable);
}

// Does not look at isAdsRemoved: a player who removed ads loses the banner and interstitials but
// can still watch for a reward.
void ADManager::ShowRewarded(RewardedId rewardedId, std::function<void()> onSucces, std::function<void()> onFail) {
    const std::string placement = firstColumn() + ":RW:" + std::string(rewardedIdName(rewardedId));
    customEvent(placement + ":Request");
    adEvent(AdAction::Request, AdType::RewardedVideo, placement);
    engine::Handle<ADManager> self(*this);
    auto notAvailable = whileAlive(self, [placement, onFail](ADManager& m) {
        customEvent(placement + ":Fail");
        adEvent(AdAction::FailedShow, AdType::RewardedVideo, placement);
        if (onFail) onFail();
        // Listeners hear at once that no ad is ready; the LoadRewarded call below raises true when
        // one is.
        m.rewardedAction.invoke(false);
        m.LoadRewarded();
        engine::log::info("Rewarded y\xEF\xBF\xBDklenemedi");
    });
    auto available = whileAlive(self, [self, placement, onSucces, onFail](ADManager&) {
        auto earned = whileAlive(self, [placement, onSucces](ADManager& m) {
            customEvent(placement + ":Success");
            // The show is reported only here, together with the reward, so a video that ends
            // without one counts as a failed show instead.
            adEvent(AdAction::Show, AdType::RewardedVideo, placement);
            adEvent(AdAction::RewardReceived, AdType::RewardedVideo, placement);
            m._lastTimeInterShow = m.now();
            if (onSucces) onSucces();
            engine::log::info("Rewarded g\xEF\xBF\xBDsterildi");
        });
        auto notShown = whileAlive(self, [placement, onFail](ADManager& m) {
            customEvent(placement + ":Fail");
            adEvent(AdAction::FailedShow, AdType::RewardedVideo, placement);
            // Restarted even without a reward, so an interstitial does not follow right behind the
            // rewarded attempt.
            m._lastTimeInterShow = m.now();
            if (onFail) onFail();
            engine::log::info("Rewarded g\xEF\xBF\xBDsterilemedi");
        });
        zelk::Zelk::MEDIATION_ShowRewarded(earned, notShown);
    });
    zelk::Zelk::MEDIATION_HasRewarded(available, notAvailable);
}

void ADManager::RemoveAds() {
    // Set before the event, so listeners already find CanShowInter refusing.
    isAdsRemoved = true;
    onAdsRemoved.invoke();
    zelk::Zelk::MEDIATION_DestroyBanner();
}

}  // namespace game
