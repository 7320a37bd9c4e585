// The desktop's notifications: the schedule in the data folder, shown when due while running,
// reported at the next start when due while closed.

#include "engine/log/log.h"
#include "engine/platform/file_notifications.h"
#include "tests/support/test_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <thread>

namespace {

using namespace engine;
using namespace std::chrono;

// A fixed start makes the fire times exact numbers, whatever the machine's clock says.
const auto kStart = system_clock::time_point(seconds(1'800'000'000));

// The time counts from kStart, not from the current clock. The text ends in "body", which the
// command test waits for in the script's output.
LocalNotification notification(const std::string& title, minutes in, const std::string& intent) {
    return {.channelId = "default_channel", .title = title, .text = title + " body", .smallIcon = "icon_0",
            .largeIcon = "icon_1", .fireTime = kStart + in, .intentData = intent};
}

// With exceptions turned off, a missing or broken file gives a discarded value instead of a throw.
// Callers that index into the result should check is_object() first.
nlohmann::json readFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(FileNotifications, ScheduleIsKeptInTheDataFolder) {
    auto folder = freshTestFolder("notifications_kept");
    // Set before any FileNotifications exists, since its constructor already compares fire times
    // with the clock.
    SteeredWallClock clock(kStart);
    {
        FileNotifications n(folder, {});
        n.registerChannel({"default_channel", "Default Channel", "Full Lives", 3});
        n.schedule(notification("Come back", minutes(2), "ComeBack"));
        n.schedule(notification("Candy", minutes(1425), "Daily"));
        // Read while n is still alive, so schedule() itself must have written the file rather than
        // the destructor.
        nlohmann::json j = readFile(n.file());
        ASSERT_TRUE(j.is_object());
        ASSERT_EQ(j["scheduled"].size(), 2u);
        EXPECT_EQ(j["scheduled"][1]["title"], "Candy");
        EXPECT_EQ(j["scheduled"][1]["intent_data"], "Daily");
        // Stored as seconds since the epoch: 1425 minutes are 85,500 seconds, giving
        // 1,800,085,500.
        EXPECT_EQ(j["scheduled"][1]["fire_time"], 1'800'000'000 + 1425 * 60);
        EXPECT_EQ(j["channels"][0]["description"], "Full Lives");
    }
    // The first object is gone, so what this one knows comes from the file.
    FileNotifications reopened(folder, {});
    ASSERT_EQ(reopened.scheduled().size(), 2u);
    EXPECT_EQ(reopened.scheduled()[0].intentData, "ComeBack");
    EXPECT_EQ(reopened.scheduled()[0].fireTime, kStart + minutes(2));
    EXPECT_EQ(reopened.scheduled()[0].largeIcon, "icon_1");
    EXPECT_EQ(reopened.channels().size(), 1u);
    reopened.cancelAll();
    EXPECT_TRUE(readFile(reopened.file())["scheduled"].empty());
}

TEST(FileNotifications, DueWhileClosedIsReportedAtTheNextStart) {
    auto folder = freshTestFolder("notifications_closed");
    SteeredWallClock clock(kStart);
    {
        FileNotifications n(folder, {});
        n.schedule(notification("Soon", minutes(2), "A"));
        n.schedule(notification("Tomorrow", minutes(1425), "B"));
    }
    // No FileNotifications is alive during this hour. The notification for minute 2 falls due, and
    // the one for minute 1425 does not.
    WallClock::advance(minutes(60));
    LogCapture log;
    FileNotifications next(folder, {});
    ASSERT_EQ(next.missedWhileClosed().size(), 1u);
    EXPECT_EQ(next.missedWhileClosed()[0].title, "Soon");
    ASSERT_EQ(next.scheduled().size(), 1u);
    EXPECT_EQ(next.scheduled()[0].title, "Tomorrow");
    // The log gives the time at which it was due, kStart plus 120 seconds, and not the time of the
    // restart. It is in local time, so the expected text is formatted the same way here and
    // matches in any time zone.
    EXPECT_EQ(log.count("Notification fell due while the game was closed: \"Soon\" at " +
                        [] {
                            std::time_t t = 1'800'000'000 + 120;
                            std::tm local{};
                            localtime_r(&t, &local);
                            char text[32];
                            std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
                            return std::string(text);
                        }()),
              1);
    // Reported once: the file no longer holds it.
    EXPECT_TRUE(FileNotifications(folder, {}).missedWhileClosed().empty());
}

TEST(FileNotifications, DueWhileRunningIsShownThroughTheCommand) {
    auto folder = freshTestFolder("notifications_shown");
    auto shownFile = folder / "shown.txt";
    auto command = folder / "fake-notify-send";
    // The script appends each argument it gets to shown.txt on a line of its own, which shows
    // exactly how the arguments were split.
    std::ofstream(command) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << shownFile.string() << "'\n";
    // Without the execute permission the script could not be started.
    std::filesystem::permissions(command, std::filesystem::perms::owner_all);

    SteeredWallClock clock(kStart);
    FileNotifications n(folder, {.showCommand = command});
    n.schedule(notification("Later", minutes(30), "L"));
    // Holds shell syntax and quotes, which must reach the command unchanged as one argument. It is
    // scheduled second but due first, so the order of scheduling must not matter.
    n.schedule(notification("$(touch pwned); \"quoted\"", minutes(5), "S"));
    n.update();
    EXPECT_TRUE(n.shown().empty());
    // At minute 10 the one for minute 5 is due and the one for minute 30 is not.
    WallClock::advance(minutes(10));
    n.update();
    ASSERT_EQ(n.shown().size(), 1u);
    EXPECT_EQ(n.shown()[0].intentData, "S");
    EXPECT_EQ(n.scheduled().size(), 1u);
    EXPECT_EQ(readFile(n.file())["scheduled"].size(), 1u);

    // The script runs as its own process, so its output may come later. The limit uses the steady
    // clock because the wall clock stands still here.
    auto giveUp = steady_clock::now() + seconds(20);
    std::string text;
    while (steady_clock::now() < giveUp) {
        std::ifstream in(shownFile);
        text.assign(std::istreambuf_iterator<char>(in), {});
        // The body is the last argument, so once it is in the file the earlier ones are there too.
        if (text.find("body") != std::string::npos) break;
        std::this_thread::sleep_for(milliseconds(5));
    }
    // "--" ends the options, so a title that begins with a dash is not taken for one.
    EXPECT_EQ(text, "--app-name=Candy Factory\n--\n$(touch pwned); \"quoted\"\n$(touch pwned); \"quoted\" body\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
}

TEST(FileNotifications, AFailingCommandIsWarnedOnce) {
    auto folder = freshTestFolder("notifications_failing");
    auto command = folder / "failing-notify-send";
    std::ofstream(command) << "#!/bin/sh\necho 'no bus' >&2\nexit 1\n";
    std::filesystem::permissions(command, std::filesystem::perms::owner_all);
    SteeredWallClock clock(kStart);
    LogCapture log;
    {
        FileNotifications n(folder, {.showCommand = command});
        n.schedule(notification("One", minutes(1), "A"));
        n.schedule(notification("Two", minutes(2), "B"));
        // Both are due at minute 3, so a single update starts the command for each of them.
        WallClock::advance(minutes(3));
        n.update();
        // A notification counts as shown once it has been handed over, even if the command then
        // fails.
        EXPECT_EQ(n.shown().size(), 2u);
        auto giveUp = steady_clock::now() + seconds(20);
        // The failure can be known only after the script has ended, so update() keeps being called
        // until the warning appears or 20 seconds are over.
        while (log.countAtLevel(LogLevel::Warning) == 0 && steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(milliseconds(5));
            n.update();
        }
        // Let the other run finish too; the warning stays single.
        for (int i = 0; i < 100; ++i) {
            // A hundred rounds of 5 ms give the second script at least half a second.
            std::this_thread::sleep_for(milliseconds(5));
            n.update();
        }
    }
    // Counted after n is destroyed, so a second warning logged during its shutdown would be
    // noticed too.
    EXPECT_EQ(log.count(command.string() + " could not show a notification"), 1);
    EXPECT_EQ(log.count("Notification shown: \"Two\" \"Two body\""), 1);
}

TEST(FileNotifications, PermissionIsAnsweredInUpdateAndKept) {
    auto folder = freshTestFolder("notifications_permission");
    {
        FileNotifications refused(folder, {.grantOnRequest = false});
        // An optional tells "not answered yet" from "answered no": it is empty until update() runs
        // the callback, then holds false.
        std::optional<bool> answer;
        refused.requestPermission([&](bool granted) { answer = granted; });
        EXPECT_FALSE(answer);
        refused.update();
        EXPECT_EQ(answer, false);
        // A refusal does not stop scheduling; the notification is still kept.
        refused.schedule(notification("Still scheduled", minutes(2), "K"));
        EXPECT_EQ(refused.scheduled().size(), 1u);
    }
    {
        FileNotifications granted(folder, {});
        EXPECT_FALSE(granted.permissionGranted());
        // An empty callback is allowed, and the answer still takes effect in update().
        granted.requestPermission({});
        granted.update();
        EXPECT_TRUE(granted.permissionGranted());
    }
    EXPECT_TRUE(FileNotifications(folder, {}).permissionGranted());
}

TEST(FileNotifications, DamagedScheduleStartsEmpty) {
    struct Case { const char* name; const char* text; };
    // The cases are text cut off in the middle, fields of the wrong type, and a list entry that is
    // no object. The second has two wrong fields and still may log only one warning.
    for (Case c : {Case{"not_json", "{\"scheduled\": ["},
                   Case{"wrong_kinds", R"({"permission_granted": "yes", "scheduled": [{"title": 3}]})"},
                   Case{"not_object", R"({"scheduled": [7]})"}}) {
        auto folder = freshTestFolder(std::string("notifications_damaged_") + c.name);
        std::ofstream(folder / "notifications.json") << c.text;
        LogCapture log;
        FileNotifications n(folder, {});
        EXPECT_TRUE(n.scheduled().empty()) << c.name;
        EXPECT_FALSE(n.permissionGranted()) << c.name;
        EXPECT_EQ(log.countAtLevel(LogLevel::Warning), 1) << c.name;
    }
}

}  // namespace
