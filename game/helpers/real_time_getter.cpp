/*
 * Asks a time service for the date and time once, when the component is created, and afterwards
 * answers from the stored value plus the engine's running time. Ins makes the component, onCreate
 * sends the request, and onReply parses the body and stores the result. Any failure is logged and
 * leaves the year-one start value and the unset flag in place.
 */
#include "game/helpers/real_time_getter.h"

#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/net/http_client.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <regex>

namespace game {

namespace {
engine::Handle<RealTimeGetter> gRealTimeGetter;
// A local static is built on first call, so the host can be set at any point of start-up.
std::string& host() {
    static std::string h;
    return h;
}
}  // namespace

void RealTimeGetter::SetHost(std::string h) {
    host() = std::move(h);
}
const std::string& RealTimeGetter::Host() {
    return host();
}

RealTimeGetter& RealTimeGetter::Ins() {
    // An instance already being destroyed is not handed out; a new one is made and sends its own
    // request. A current world must exist by then.
    if (RealTimeGetter* g = gRealTimeGetter.get(); g && !g->isDestroying()) return *g;
    engine::World& world = *engine::World::current();
    engine::GameObject& object = world.createObject("RealTimeGetter");
    world.keepAcrossLoads(object);
    RealTimeGetter& created = object.addComponent<RealTimeGetter>();
    gRealTimeGetter = &created;
    return created;
}

RealTimeGetter::DateTime RealTimeGetter::YearOne() {
    using namespace std::chrono;
    return local_days{year{1} / January / 1};
}

std::optional<RealTimeGetter::DateTime> RealTimeGetter::ParseDateTime(std::string_view datetime) {
    static const std::regex datePattern(R"(^\d{4}-\d{2}-\d{2})");
    static const std::regex timePattern(R"(\d{2}:\d{2}:\d{2})");
    std::string text(datetime);
    std::smatch date, time;
    // The date must open the text, while the time is the first match anywhere in it.
    if (!std::regex_search(text, date, datePattern) || !std::regex_search(text, time, timePattern)) return {};
    std::string joined = engine::formatText("{0} {1}", date.str(), time.str());
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (std::sscanf(joined.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) != 6) return {};
    using namespace std::chrono;
    year_month_day ymd{year{y}, month{unsigned(mo)}, day{unsigned(d)}};
    // The patterns admit only digits, so no value is negative and upper bounds are enough. ok()
    // checks the calendar: "2025-02-29T10:00:00" is refused, as 2025 has no 29 February.
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return {};
    return local_days{ymd} + hours{h} + minutes{mi} + seconds{s};
}

RealTimeGetter::DateTime RealTimeGetter::GetCurrentDateTime() const {
    // The cast drops the fraction: 12.9 seconds count as 12.
    auto sinceStart = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::duration<double>(world().time().realTime));
    return _currentDateTime + sinceStart;
}

void RealTimeGetter::onCreate() {
    if (host().empty()) {
        engine::log::info("RealTimeGetter: no time service this run; the time stays unknown");
        return;
    }
    engine::HttpRequest request;
    request.url = "https://" + host() + "/api/ip";
    request.timeoutSeconds = 10;
    request.maxReplyBytes = 64 * 1024;
    // The reply may come after this component is gone; the handle then gives null and the reply is
    // dropped.
    engine::Handle<RealTimeGetter> self(this);
    engine::HttpClient::current().send(std::move(request), [self](const engine::HttpReply& reply) {
        if (RealTimeGetter* getter = self.get()) getter->onReply(reply.status, reply.body, reply.failureText());
    });
}

void RealTimeGetter::onReply(long status, const std::string& body, const std::string& failure) {
    if (!failure.empty()) {
        engine::log::warning("RealTimeGetter: " + failure);
        return;
    }
    // With exceptions off, malformed JSON gives a discarded value, which is not an object and so
    // ends in the warning below.
    nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
    const nlohmann::json* value = reply.is_object() && reply.contains("datetime") ? &reply["datetime"] : nullptr;
    std::optional<DateTime> parsed;
    // The type is checked first because get would throw on a value that is not a string.
    if (value && value->is_string()) parsed = ParseDateTime(value->get<std::string>());
    if (!parsed) {
        engine::log::warning(engine::formatText("RealTimeGetter: reply {0} carries no date and time", status));
        return;
    }
    _currentDateTime = *parsed;
    isTimeLodaed = true;
}

}  // namespace game
