/*
 * Checks the countdown timer by moving a steered wall clock forward and running frames of a small
 * game level. The timer does its work in the frame: a test starts a countdown, advances the clock,
 * runs a frame, and only then reads the label text, the active flag and the number of end signals.
 * The restart test builds several levels over one kept folder, so the countdown has to come back
 * from saved data under its timer id.
 */
#include "tests/game/managers/level_fixture.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/platform/wall_clock.h"
#include "engine/ui/text.h"
#include "game/offer_timer/iap_timer.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using namespace std::chrono_literals;

// 2026-06-01 12:00:00 UTC.
const engine::WallClock::TimePoint kNoon{std::chrono::seconds(1780315200)};

// Builds the label as a child of the timer's object before the timer is added, and sets id and
// prefix before any frame runs. The returned reference belongs to the level's world, so it must
// not outlive the level.
IAP_Timer& makeTimer(Level& level, IAP_TimerSaveId id, std::string prefix = "") {
    engine::GameObject& object = level.world.createObject("Timer");
    engine::GameObject& label = level.world.createObject("Label", &object);
    label.addComponent<engine::Text>();
    label.setActive(false);  // a hidden text is still the one the timer writes
    IAP_Timer& timer = object.addComponent<IAP_Timer>();
    timer._timerId = id;
    timer._prefix = std::move(prefix);
    return timer;
}

// Hours wrap at a day: 24h + 1h + 2s is 90002 seconds, less 86400 leaves 3602, which reads 1:0:2.
// A negative span is held at zero.
TEST(IAP_Timer, TheRemainingSpanReadsHoursMinutesSecondsWithoutLeadingZerosOrDays) {
    struct Case {
        std::chrono::seconds left;
        const char* text;
    } cases[] = {
        {9h + 5min + 3s, "Ends in 9:5:3"},
        {23h + 59min + 59s, "Ends in 23:59:59"},
        {24h + 1h + 2s, "Ends in 1:0:2"},  // whole days are left out
        {0s, "Ends in 0:0:0"},
        {-5s, "Ends in 0:0:0"},
    };
    for (const Case& c : cases) EXPECT_EQ(IAP_Timer::FormatRemaining("Ends in ", c.left), c.text) << c.left.count();
}

TEST(IAP_Timer, ACountdownShowsTheTimeLeftAndEndsOnceWhenTheClockPassesIt) {
    engine::SteeredWallClock clock(kNoon);
    Level level("timer-run");
    IAP_Timer& timer = makeTimer(level, IAP_TimerSaveId::GemTimer, "Next ");
    int ends = 0;
    auto c = timer.onTimerEnd.connect([&] { ++ends; });
    timer.StartTimerDelay(9h + 5min + 3s);
    level.loop.runFrame();
    EXPECT_TRUE(timer.isTimerActive());
    EXPECT_EQ(timer.GetText(), "Next 9:5:3");
    // One second short of the full span, so the text must read 0:0:1 and the end signal must still
    // be silent.
    engine::WallClock::advance(9h + 5min + 2s);
    level.loop.runFrame();
    EXPECT_EQ(timer.GetText(), "Next 0:0:1");
    EXPECT_EQ(ends, 0);
    engine::WallClock::advance(1s);
    level.loop.runFrame();
    // The second frame after the end shows that the signal is not raised again.
    level.loop.runFrame();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(timer.isTimerActive());
    // The callback writes to a local counter that is destroyed before the level, so it is cut off
    // first.
    c.disconnect();
}

TEST(IAP_Timer, ACountdownThatRanOutWhileTheGameWasClosedEndsOnTheFirstFrame) {
    {
        engine::SteeredWallClock clock(kNoon);
        Level level("timer-closed");
        makeTimer(level, IAP_TimerSaveId::CommonChestTimer).StartTimerDelay(24h);
        level.loop.runFrame();
    }
    {
        // 24h were started at noon, so 23h later exactly one hour must be left.
        engine::SteeredWallClock clock(kNoon + 23h);  // still running after a restart
        Level level("timer-closed", 0, Folder::Kept);
        IAP_Timer& timer = makeTimer(level, IAP_TimerSaveId::CommonChestTimer);
        level.loop.runFrame();
        EXPECT_TRUE(timer.isTimerActive());
        EXPECT_EQ(timer.GetText(), "1:0:0");
    }
    engine::SteeredWallClock clock(kNoon + 25h);
    Level level("timer-closed", 0, Folder::Kept);
    IAP_Timer& timer = makeTimer(level, IAP_TimerSaveId::CommonChestTimer);
    // Has its own id and no saved start, so the chest timer's end must not leak into it.
    IAP_Timer& other = makeTimer(level, IAP_TimerSaveId::DailyChancePackTimer);
    int ends = 0, otherEnds = 0;
    auto c = timer.onTimerEnd.connect([&] { ++ends; });
    auto o = other.onTimerEnd.connect([&] { ++otherEnds; });
    level.loop.runFrame();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(timer.isTimerActive());
    EXPECT_EQ(otherEnds, 0) << "a timer never started does not end";
    c.disconnect();
    o.disconnect();
}

}  // namespace
}  // namespace game::test
