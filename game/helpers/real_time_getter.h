#pragma once
// The date and time from the world-time service (one HTTPS GET of "/api/ip" per run, no
// retry), moved on by the real seconds since the application started. Without an answer the
// time starts at 0001-01-01 00:00:00; callers check isTimeLodaed.

#include "engine/object/component.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class RealTimeGetter : public engine::Component {
public:
    using DateTime = std::chrono::local_seconds;

    struct TimeData {
        std::string datetime;
    };

    bool isTimeLodaed = false;

    // The instance, made on first use on an object kept across scene loads; it asks at once.
    static RealTimeGetter* Ins();
    // The service's host ("time.example:8443"), set by the program from its settings before
    // the first Ins(); empty: no request is made.
    static void SetHost(std::string host);
    static const std::string& Host();

    DateTime GetCurrentDateTime() const;

    // The date and time of a reply's `datetime` text ("2026-12-25T02:54:24.123+01:00"): the
    // leading date and the first hh:mm:ss, offset and fractions dropped; nothing when either
    // is missing or not a real date.
    static std::optional<DateTime> ParseDateTime(std::string_view datetime);
    static DateTime YearOne();

    void onCreate() override;

private:
    void onReply(long status, const std::string& body, const std::string& failure);

    DateTime _currentDateTime = YearOne();
};

}  // namespace game
