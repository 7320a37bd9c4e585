/*
 * Turns a notification's authored timing into minutes from now, either by passing on the fixed
 * delay or by finding the next matching time of day in the local calendar.
 */
#include "game/notifications/notification_data.h"

#include "engine/log/log.h"

#include <ctime>

namespace game {

int MinutesUntilTimeOfDay(engine::WallClock::TimePoint now, TimeData time) {
    using namespace std::chrono;
    std::time_t nowSeconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&nowSeconds, &local);
    local.tm_hour = time.hour;
    local.tm_min = time.min;
    local.tm_sec = 0;
    local.tm_isdst = -1;  // the date's own daylight-saving rule
    auto at = system_clock::from_time_t(std::mktime(&local));
    // At 21:30 a target of 20:00 has passed, so it moves to tomorrow, 1350 minutes away. Adding a
    // calendar day instead of 24 hours keeps the target at 20:00 across a daylight-saving change.
    if (at < now) {
        local.tm_mday += 1;  // mktime carries it into the next month or year
        local.tm_isdst = -1;
        at = system_clock::from_time_t(std::mktime(&local));
    }
    return int(duration_cast<minutes>(at - now).count());
}

int NotificationData::GetFireTimeInMin() const {
    if (_fireAtSpecificTime) {
        int minutes = MinutesUntilTimeOfDay(engine::WallClock::now(), _fireTime);
        engine::log::info("Noti Spesific Time:" + std::to_string(minutes));
        return minutes;
    }
    engine::log::info("Noti Fire Time delay:" + std::to_string(_fireTimeInMin));
    return _fireTimeInMin;
}

}  // namespace game
