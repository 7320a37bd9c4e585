/*
 * Drives the notification controller through focus changes, first start and launch from a
 * notification, with an in-memory service in place of the device's. The fixture installs a
 * platform and a wall clock it can move by hand, makeController starts a controller with a given
 * list, and the tests read the schedule, the channels and the sent events. The time and text
 * helpers are also tested alone, without the fixture.
 */
#include "game/notifications/notification_controller.h"

#include "engine/app/application.h"
#include "engine/app/frame_loop.h"
#include "engine/frame_hooks/platform_system.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_manager.h"
#include "game/sdk/zelk.h"
#include "tests/support/test_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <memory>

namespace game {
namespace {

using namespace std::chrono_literals;

// Local wall-clock time on an ordinary day (no daylight-saving change near it).
engine::WallClock::TimePoint localTime(int hour, int min, int sec) {
    std::tm t{};
    // tm counts years from 1900 and months from zero, so month 2 is March.
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 10;
    t.tm_hour = hour;
    t.tm_min = min;
    t.tm_sec = sec;
    // A negative value leaves it to mktime to work out whether daylight-saving time applies.
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

struct SentEvent {
    std::string key;
    float value;
};

// Member order matters: the loop refers to the world, scenes, input and app declared above it. The
// clock starts at 09:45:00 local time, on which the expected minutes are based.
struct NotificationFixture : ::testing::Test {
    engine::MemoryNotifications* service = nullptr;
    std::unique_ptr<engine::Platform> platform;
    engine::SteeredWallClock clock{localTime(9, 45, 0)};
    engine::Application app;
    engine::World world;
    engine::SceneManager scenes{world};
    engine::Input input;
    engine::FrameLoop loop{world, scenes, input, app};
    std::vector<SentEvent> sent;

    NotificationFixture() {
        auto memory = std::make_unique<engine::MemoryNotifications>();
        // The raw pointer is taken before the object moves into the platform, which owns it from
        // then on. It is valid as long as the platform lives.
        service = memory.get();
        platform = std::make_unique<engine::Platform>(engine::DeviceFacts{}, nullptr, std::move(memory));
        engine::Platform::install(platform.get());
        app.setPersistentDataPath(freshTestFolder(
            "notifications-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())));
        world.createScene("start");
        loop.setClock(engine::ClockMode::AsFastAsPossible);
        engine::addPlatformSystem(loop, *platform);
        zelk::Zelk::Instance()->ActionsAnalyticsCustomEvent.push_back(
            [this](const std::string& key, float value) { sent.push_back({key, value}); });
    }
    // Runs before the members are destroyed, so the installed pointer is cleared while the
    // platform still exists.
    ~NotificationFixture() override { engine::Platform::install(nullptr); }

    static NotificationData delayed(std::string key, int minutes) {
        NotificationData n;
        n.eventKey = std::move(key);
        n.title = "Your candy is ready";
        n.body = "Come back and sell it";
        n._fireTimeInMin = minutes;
        return n;
    }

    NotificationController& makeController(std::vector<NotificationData> list) {
        engine::GameObject& object = world.createObject("Notifications");
        // The controller gets its list while the object is inactive; activating it and running one
        // frame then starts it with the list in place.
        object.setActive(false);
        object.addComponent<AndroidNotifications>();
        auto& controller = object.addComponent<NotificationController>();
        controller._notifications = std::move(list);
        object.setActive(true);
        loop.runFrame();
        return controller;
    }
};

TEST_F(NotificationFixture, each_focus_loss_replaces_the_schedule_and_a_gain_clears_it) {
    // The zero delay plays no part once _fireAtSpecificTime is set; the time of day decides.
    NotificationData atNine = delayed("morning", 0);
    atNine._fireAtSpecificTime = true;
    atNine._fireTime = {9, 30};
    makeController({delayed("candy_ready", 2), atNine});

    app.setFocused(false);
    // 30 seconds here and 20 below move the clock from 09:45:00 to 09:45:50, the time from which
    // the last schedule is counted.
    engine::WallClock::advance(30s);
    app.setFocused(true);
    EXPECT_TRUE(service->scheduled().empty()) << "a gain of focus cancels the schedule";
    engine::WallClock::advance(20s);
    app.setFocused(false);
    app.setFocused(false);  // a second loss without a gain between replaces the list too

    auto scheduled = service->scheduled();
    ASSERT_EQ(scheduled.size(), 2u) << "each notification once";
    EXPECT_EQ(scheduled[0].intentData, "candy_ready");
    // The two minutes run from the last loss of focus, since the clock does not move between that
    // loss and this check.
    EXPECT_EQ(scheduled[0].fireTime, engine::WallClock::now() + 2min);
    EXPECT_EQ(scheduled[0].channelId, "default_channel");
    EXPECT_EQ(scheduled[0].smallIcon, "icon_0");
    EXPECT_EQ(scheduled[0].largeIcon, "icon_1");
    // No emoji are set, but the spaces that separate them from the title remain.
    EXPECT_EQ(scheduled[0].title, " Your candy is ready ");
    EXPECT_EQ(scheduled[1].intentData, "morning");
    // 09:45:50 now: tomorrow's 09:30 is 1424 whole minutes (and 10 s) away.
    EXPECT_EQ(scheduled[1].fireTime, engine::WallClock::now() + 1424min);
}

TEST(NotificationTime, a_time_of_day_is_today_unless_it_passed) {
    // The rows cover both sides of the switch to tomorrow. The comparison works on minutes, so
    // 09:30 at 09:30:00 gives 0, and what remains is cut down to whole minutes.
    struct Case {
        engine::WallClock::TimePoint now;
        TimeData at;
        int minutes;
    } cases[] = {
        {localTime(9, 45, 0), {9, 30}, 1425},   // passed: tomorrow, 23 h 45 min
        {localTime(9, 30, 0), {9, 30}, 0},      // this very minute is not earlier than now
        {localTime(9, 45, 30), {10, 0}, 14},    // 14 min 30 s, truncated
        {localTime(23, 59, 59), {0, 0}, 0},     // one second to midnight
        {localTime(0, 0, 1), {0, 0}, 1439},     // just passed: the next midnight
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MinutesUntilTimeOfDay(c.now, c.at), c.minutes) << c.at.hour << ":" << c.at.min;
    }
}

TEST_F(NotificationFixture, fire_time_logs_its_mode_and_minutes) {
    NotificationData n = delayed("k", 7);
    engine::LogCapture log;
    EXPECT_EQ(n.GetFireTimeInMin(), 7);
    // The fixed time replaces the delay of 7: from 09:45 to 09:30 the next day is 24 x 60 - 15 =
    // 1425 minutes.
    n._fireAtSpecificTime = true;
    n._fireTime = {9, 30};
    EXPECT_EQ(n.GetFireTimeInMin(), 1425);
    EXPECT_TRUE(log.contains("Noti Fire Time delay:7"));
    // The text must match the logged line letter for letter, including its spelling.
    EXPECT_TRUE(log.contains("Noti Spesific Time:1425"));
}

TEST(NotificationText, none_and_unknown_emoji_read_NoEmoji_in_place) {
    EXPECT_EQ(NotificationController::FromUtf32(NotificationEmoji::None), "NoEmoji");
    // 42 stands for a value outside the known emoji, which must give the same text as None.
    EXPECT_EQ(NotificationController::FromUtf32(static_cast<NotificationEmoji>(42)), "NoEmoji");
    EXPECT_EQ(NotificationController::FromUtf32(NotificationEmoji::Candy), "\xF0\x9F\x8D\xAC");
    EXPECT_EQ(NotificationController::FromUtf32(NotificationEmoji::Sun), "\xE2\x98\x80");
    // A None entry is not skipped: its text takes its place in the row. Emoji on one side join
    // without spaces, and one space parts them from the title.
    EXPECT_EQ(NotificationController::Decorate({NotificationEmoji::Candy, NotificationEmoji::None}, "Sweet",
                                               {NotificationEmoji::Watermelon}),
              "\xF0\x9F\x8D\xAC" "NoEmoji Sweet \xF0\x9F\x8D\x89");
}

TEST_F(NotificationFixture, first_frame_asks_the_permission_and_registers_the_channel) {
    makeController({});
    // makeController has already run the first frame, so this is the second.
    loop.runFrame();  // the permission's answer comes in a later update
    EXPECT_EQ(service->permissionRequests, 1);
    ASSERT_EQ(service->channels().size(), 1u);
    EXPECT_EQ(service->channels()[0].id, "default_channel");
    EXPECT_EQ(service->channels()[0].name, "Default Channel");
    EXPECT_EQ(service->channels()[0].description, "Full Lives");
    EXPECT_EQ(service->channels()[0].importance, 3);
    EXPECT_TRUE(sent.empty()) << "a normal start sends no open event";
}

TEST_F(NotificationFixture, opening_from_a_notification_sends_its_open_event_once) {
    // The intent is set before the controller starts, because the first frame reads it and sends
    // the event.
    service->setLaunchIntent("K");
    NotificationController& controller = makeController({});
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].key, "Notification_v0:K:Open");
    EXPECT_TRUE(std::isnan(sent[0].value)) << "sent without a value";
    engine::Scene& start = *world.activeScene();
    // The new scene becomes active before the old one, in which the controller was made, is
    // unloaded.
    world.setActiveScene(world.createScene("level"));
    world.unloadScene(start);
    loop.runFrame();
    EXPECT_TRUE(controller.gameObject().activeInHierarchy()) << "the controller survives scene loads";
    // The launch intent is still set, yet another frame and a scene change send no second event.
    EXPECT_EQ(sent.size(), 1u);
}

}  // namespace
}  // namespace game
