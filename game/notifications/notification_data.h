#pragma once
// One return notification as the start scene authors it: its intent key, title and body with
// the emoji around them, and when it fires: a delay after leaving the game, or a time of day
// (local time; tomorrow when today's has passed).

#include "engine/platform/wall_clock.h"
#include "game/notifications/notification_emoji.h"

#include <string>
#include <vector>

namespace game {

struct TimeData {
    int hour = 0;
    int min = 0;
};

struct NotificationData {
    std::string eventKey;
    std::vector<NotificationEmoji> titleStartEmoji;
    std::vector<NotificationEmoji> titleEndEmoji;
    std::string title;
    std::vector<NotificationEmoji> bodyStartEmoji;
    std::vector<NotificationEmoji> bodyEndEmoji;
    std::string body;
    bool _fireAtSpecificTime = false;
    int _fireTimeInMin = 2;
    TimeData _fireTime;

    // Whole minutes from the wall clock's now to the fire time (logged).
    int GetFireTimeInMin() const;
};

// Whole minutes (truncated) from `now` to the next `time` of day in local time: today's when it
// is not earlier than `now`, else tomorrow's.
int MinutesUntilTimeOfDay(engine::WallClock::TimePoint now, TimeData time);

}  // namespace game
