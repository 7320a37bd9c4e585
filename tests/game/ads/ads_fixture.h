/*
 * Sets up a level in which the ad manager runs against fakes that a test steers and reads.
 * AdsLevel installs the analytics recorder and the mediation slots, sets the earlier play time,
 * and creates the manager last, so that it finds them all in place. From then on frames drive the
 * manager: its requests and shows reach the FakeMediation slots, which answer before they return,
 * and its ad events and custom event keys are recorded as they are sent.
 */
#pragma once
// A level with the ad manager, a scriptable mediation behind the SDK facade's slots and an
// analytics service that keeps every ad event, with the game time of each call.

#include "tests/game/managers/level_fixture.h"

#include "game/ads/ad_manager.h"
#include "game/analytics/progression_events.h"
#include "services/analytics/analytics_service.h"

#include "engine/frame_hooks/tween_frame_hook.h"
#include "engine/tween/tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace game::test {

struct AdEvent {
    services::AdAction action;
    services::AdType type;
    std::string placement;
    int64_t duration;
};

struct RecordingAnalytics : services::AnalyticsService {
    std::vector<AdEvent> events;
    void NewAdEvent(services::AdAction action, services::AdType type, const std::string& sdkName,
                    const std::string& placement, int64_t duration) override {
        EXPECT_EQ(sdkName, "");
        events.push_back({action, type, placement, duration});
    }
};

// Answers at once: ready or not, and how a show ends.
struct FakeMediation {
    // Read at each call, so a test can change them between frames. The show slots do not look at
    // the ready flags: a show ends as interShow or rewardedShow says.
    bool interReady = true;
    bool rewardedReady = true;
    enum class Show { Success, Fail } interShow = Show::Success, rewardedShow = Show::Success;
    int bannersShown = 0, bannersDestroyed = 0, interShows = 0, rewardedShows = 0;

    void install() {
        auto& h = zelk::Zelk::Instance()->ActionMediationHasInterstitial;
        h = [this](zelk::ZelkOnSuccess ok, zelk::ZelkOnFail fail) { interReady ? ok() : fail("no fill"); };
        zelk::Zelk::Instance()->ActionMediationShowInterstitial = [this](zelk::ZelkOnSuccess ok, zelk::ZelkOnFail fail) {
            // Counted before the answer, so failed shows are included.
            ++interShows;
            interShow == Show::Success ? ok() : fail("display failed");
        };
        zelk::Zelk::Instance()->ActionMediationHasRewarded = [this](zelk::ZelkOnSuccess ok, zelk::ZelkOnFail fail) {
            rewardedReady ? ok() : fail("no fill");
        };
        zelk::Zelk::Instance()->ActionMediationShowRewarded = [this](zelk::ZelkOnSuccess ok, zelk::ZelkOnFail fail) {
            ++rewardedShows;
            rewardedShow == Show::Success ? ok() : fail("closed");
        };
        zelk::Zelk::Instance()->ActionMediationShowBanner = [this] { ++bannersShown; };
        zelk::Zelk::Instance()->ActionMediationDestroyBanner = [this] { ++bannersDestroyed; };
    }
};

struct AdsLevel : Level {
    engine::Tweens tweens;
    RecordingAnalytics analytics;
    FakeMediation mediation;
    std::vector<double> requestTimes;  // game time of every "AD_v0:Inter:Request"
    ADManager* ads = nullptr;

    explicit AdsLevel(const std::string& name, float playedBefore = 0, Folder folder = Folder::Fresh)
        : Level(name, 0, folder) {
        engine::attachToFrameLoop(loop, tweens);
        services::AnalyticsService::setCurrent(&analytics);
        mediation.install();
        zelk::Zelk::Instance()->ActionsAnalyticsCustomEvent.push_back([this](const std::string& key, float) {
            // Stamped with game time, not wall time, so that tests can compare it with sums of
            // frames.
            if (key == "AD_v0:Inter:Request") requestTimes.push_back(world.time().time);
        });
        if (playedBefore > 0) ProgressionEvents::Ins()->setPlayDuration(playedBefore);
        ads = &world.createObject("ADManager").addComponent<ADManager>();
    }
    // Runs before the members are destroyed, so the service pointer is cleared while the recorder
    // it points to still exists.
    ~AdsLevel() { services::AnalyticsService::setCurrent(nullptr); }

    void runSeconds(double seconds) {
        // Takes 60 frames for a second, and rounds because a product such as 4.9 * 60 may fall
        // just under the whole number, where truncation would lose a frame.
        for (int i = 0, n = int(std::lround(seconds * 60)); i < n; ++i) loop.runFrame();
    }
    double now() { return world.time().time; }
    int sentCount(const std::string& key) const {
        int n = 0;
        for (const SentEvent& e : sent) n += e.key == key ? 1 : 0;
        return n;
    }
};

}  // namespace game::test
