#pragma once
// The one component through which the game shows ads. After every frame it tries an
// interstitial, under the pacing rule of CanShowInter: never while ads are removed or a panel
// is open, not before InterStartDelay seconds of total play plus InterDelay seconds of game
// time, and not within InterDelay seconds of game time after the last interstitial or rewarded
// video. It runs the rewarded-video flow for every offer, keeps loading ads until one is
// ready, and raises the readiness signal rewardedAction that rewarded buttons follow.
//
// Every step is reported as a custom event through the SDK facade ("AD_v0:Inter:Request",
// "AD_v0:RW:RewardedGem:Success", ...) and as an ad event straight to the analytics service.
// Facade answers may come at once or on a later frame; they are ignored once the manager is
// gone. Retries of failed loads wait 5 s of real time.

#include "game/ads/rewarded_id.h"

#include "engine/event/event.h"
#include "engine/object/component.h"

#include <functional>
#include <string>

namespace game {

class ADManager : public engine::Component {
public:
    static constexpr float kLoadRetrySeconds = 5;

    // The loaded scene's manager, found on first use; null when the scene has none.
    static ADManager* Ins();

    engine::Event<> onAdsRemoved;
    engine::Event<> onInterShowed;
    engine::Event<bool> rewardedAction;  // true: a rewarded video is loaded; false: a load or check failed

    bool isAdsRemoved = false;

    void PauseInter() { ++_interPauseCount; }
    void ResumeInter() { --_interPauseCount; }
    int interPauseCount() const { return _interPauseCount; }

    bool CanShowInter();
    void ShowInter(std::function<void()> onSuccess = {}, std::function<void()> onFail = {});
    void ShowRewarded(RewardedId rewardedId, std::function<void()> onSucces = {},
                      std::function<void()> onFail = {});
    void RemoveAds();
    void LoadRewarded();
    void LoadInter();

    // "AD_" + the progression events' version text, read anew each time.
    static std::string firstColumn();
    double lastTimeInterShow() const { return _lastTimeInterShow; }

    void onCreate() override;
    void onFirstFrame() override;
    void afterUpdate() override;
    void onDestroy() override;

private:
    double now() const;
    void retryLater(void (ADManager::*load)());

    double _lastTimeInterShow = 0;
    int _interPauseCount = 0;
};

}  // namespace game
