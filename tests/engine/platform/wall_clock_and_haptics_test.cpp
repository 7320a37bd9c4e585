// The steerable wall clock, the haptics switch and the current platform.

#include "engine/platform/platform.h"
#include "engine/platform/wall_clock.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using namespace std::chrono;

TEST(WallClock, SteeredClockMovesOnlyWhenAdvanced) {
    auto at = system_clock::time_point(seconds(1'800'000'000));
    {
        // The wall clock is steered for as long as this object lives; after the block it follows
        // the system clock again.
        SteeredWallClock steered(at);
        EXPECT_TRUE(WallClock::steered());
        EXPECT_EQ(WallClock::now(), at);
        // The second reading shows that reading does not move the clock.
        EXPECT_EQ(WallClock::now(), at);
        WallClock::advance(minutes(90));
        EXPECT_EQ(WallClock::now(), at + minutes(90));
    }
    EXPECT_FALSE(WallClock::steered());
    // The two clocks are read one after the other, so a few seconds of difference are allowed.
    EXPECT_LT(abs(duration_cast<seconds>(WallClock::now() - system_clock::now()).count()), 5);
}

TEST(Haptics, SwitchSilencesAndValuesAreClamped) {
    RecordingHaptics haptics;
    haptics.playEmphasis(0.5f, 2.f);
    haptics.setEnabled(false);
    // Played while switched off, so it is dropped and not saved for later: two of the three calls
    // are recorded. Of those, the frequency 2 is cut to 1 and the amplitude -1 is raised to 0.
    haptics.playEmphasis(1.f, 1.f);
    haptics.setEnabled(true);
    haptics.playEmphasis(-1.f, 0.25f);
    ASSERT_EQ(haptics.played.size(), 2u);
    EXPECT_FLOAT_EQ(haptics.played[0].amplitude, 0.5f);
    EXPECT_FLOAT_EQ(haptics.played[0].frequency, 1.f);
    EXPECT_FLOAT_EQ(haptics.played[1].amplitude, 0.f);
    EXPECT_FLOAT_EQ(haptics.played[1].frequency, 0.25f);
}

TEST(Platform, InstalledPlatformIsCurrentAndNullFillsGaps) {
    DeviceFacts facts;
    facts.deviceModel = "Test Phone";
    auto notifications = std::make_unique<MemoryNotifications>();
    // Ownership moves into the platform below, so this pointer may be used only while that
    // platform lives.
    MemoryNotifications* memory = notifications.get();
    {
        Platform platform(facts, nullptr, std::move(notifications));
        Platform::install(&platform);
        EXPECT_EQ(Platform::current().device().deviceModel, "Test Phone");
        Platform::current().haptics().playEmphasis(1, 1);  // the null haptics take it
        bool answer = false;
        Platform::current().notifications().requestPermission([&](bool granted) { answer = granted; });
        // The request only notes the callback; the answer comes with update(), so answer must
        // still exist then.
        EXPECT_FALSE(answer);
        Platform::current().update();
        EXPECT_TRUE(answer);
        EXPECT_EQ(memory->permissionRequests, 1);
    }
    // The destroyed platform is no longer current.
    EXPECT_TRUE(Platform::current().device().deviceModel.empty());
    // With nothing installed, current() still returns a usable platform, one that grants nothing.
    EXPECT_FALSE(Platform::current().notifications().permissionGranted());
}

}  // namespace
