/*
 * Turns a route and a JSON body into a status and a JSON reply, with the store doing the
 * persistence. The POST handlers share one path: parse the flat body, refuse a bad one with 400,
 * call the store, then map its result to a reply. Store failures are logged in detail, while the
 * client gets a plain 500. The clock is passed in, so stored times and the world-time reply follow
 * whatever clock the handler was built with. Seeding the remote configuration from a file works on
 * the store directly.
 */
#include "services/backend/backend_handler.h"

#include <ctime>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "services/backend_store/backend_ids.h"
#include "services/backend/backend_routes.h"

namespace backend {
namespace {

using nlohmann::json;

// A request body: one flat object whose values are all strings or null.
struct FlatBody {
    json object;
    std::string problem;  // why the body was refused; empty when it is usable

    // The string under `key`, or nothing when it is absent or null.
    std::optional<std::string> text(const char* key) const {
        auto it = object.find(key);
        if (it == object.end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    }
};

FlatBody parseFlat(std::string_view body) {
    FlatBody flat;
    // The false argument turns exceptions off: malformed text gives a discarded value, which has
    // to be tested before anything else is asked of it.
    flat.object = json::parse(body, nullptr, false);
    if (flat.object.is_discarded()) {
        flat.problem = "malformed JSON";
    } else if (!flat.object.is_object()) {
        flat.problem = "the body is not a JSON object";
    } else {
        // Numbers, booleans, arrays and nested objects are refused, and the first one found is
        // named. {"seno":"3"} passes, while {"seno":3} is answered with "seno" is neither a string
        // nor null.
        for (const auto& [key, value] : flat.object.items())
            if (!value.is_string() && !value.is_null()) {
                flat.problem = "\"" + key + "\" is neither a string nor null";
                break;
            }
    }
    return flat;
}

// Checks that every key is a non-empty string; names the first that is not.
std::string missing(const FlatBody& flat, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        auto value = flat.text(key);
        // Absent, null and empty values are all reported alike. Handlers rely on this check when
        // they later dereference text() for the same keys without testing it.
        if (!value || value->empty()) return std::string("\"") + key + "\" is missing";
    }
    return {};
}

// `event_data` carries JSON as text; it must be an object.
std::optional<std::string> eventData(const FlatBody& flat, std::string& problem) {
    auto text = flat.text("event_data");
    if (!text) {
        problem = "\"event_data\" is missing";
        return std::nullopt;
    }
    // The field is parsed a second time because it is JSON inside a JSON string. The text "{}"
    // passes and "[]" does not. The parsed value serves the check alone; the caller gets the text
    // exactly as it was sent.
    json data = json::parse(*text, nullptr, false);
    if (data.is_discarded() || !data.is_object()) {
        problem = "\"event_data\" is not the text of a JSON object";
        return std::nullopt;
    }
    return text;
}

Reply empty() { return {200, "{}"}; }

}  // namespace

BackendHandler::BackendHandler(BackendStore& store, Clock clock) : _store(store), _clock(std::move(clock)) {}

Reply BackendHandler::error(int status, std::string_view text) {
    // Building the reply through json escapes the text, which matters because the messages made
    // above contain quotation marks around key names.
    return {status, json{{"error", std::string(text)}}.dump()};
}

Reply BackendHandler::notFound() { return error(404, "no such route"); }

std::int64_t BackendHandler::nowSeconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(_clock().time_since_epoch()).count();
}

// Matches the whole route exactly, so a trailing slash or a query string in it gives 404. The
// world-time route is not handled here, because it takes no body and has its own method.
Reply BackendHandler::post(std::string_view route, std::string_view body) {
    if (route == kRouteNewSession) return newSession(body);
    if (route == kRouteHandleRemoteConfig) return remoteConfig(body);
    if (route == kRouteHandleAttribution) return attribution(body);
    if (route == kRouteCustomEvent) return customEvent(body);
    return notFound();
}

Reply BackendHandler::newSession(std::string_view body) {
    FlatBody flat = parseFlat(body);
    if (!flat.problem.empty()) return error(400, flat.problem);
    if (std::string problem = missing(flat, {"game_id", "device_unique_identifier"}); !problem.empty())
        return error(400, problem);
    NewSession request;
    request.gameId = *flat.text("game_id");
    request.deviceKey = *flat.text("device_unique_identifier");
    // Joins three parts with line breaks: game "g1", version "1.2" and guid "abc" give
    // "g1\n1.2\nabc". Version and guid are optional, and the separators stay when one is absent,
    // so a lone version and a lone guid do not give the same key.
    request.buildKey = request.gameId + "\n" + flat.text("build_version").value_or("") + "\n" +
                       flat.text("build_guid").value_or("");
    // Stores the whole request, including fields this handler never reads. It is written out again
    // from the parsed object, so spacing and key order can differ from the body received.
    request.requestJson = flat.object.dump();
    request.receivedAt = nowSeconds();
    std::string storeError;
    std::optional<SessionIds> ids = _store.newSession(request, storeError);
    if (!ids) {
        engine::log::error("backend: a new session was not stored: " + storeError);
        return error(500, "storage failed");
    }
    engine::log::info("backend: session " + redactedId(ids->seid) + " number " + std::to_string(ids->seno) +
                      " of device " + redactedId(ids->deid) + " for game " + request.gameId);
    return {200, json{{"gaid", ids->gaid},
                      {"buid", ids->buid},
                      {"deid", ids->deid},
                      {"geid", ids->geid},
                      {"seid", ids->seid},
                      {"seno", ids->seno}}
                     .dump()};
}

// The body has to be a flat object, but none of its fields affects the answer: each caller gets
// the same stored table.
Reply BackendHandler::remoteConfig(std::string_view body) {
    FlatBody flat = parseFlat(body);
    if (!flat.problem.empty()) return error(400, flat.problem);
    std::string storeError;
    auto values = _store.remoteConfig(storeError);
    if (!values) {
        engine::log::error("backend: the remote configuration was not read: " + storeError);
        return error(500, "storage failed");
    }
    json rc = json::object();
    for (const auto& [key, text] : *values) {
        // Stored values are JSON text, so each is parsed before it goes into the reply; the text 5
        // becomes a number and not the string "5". One unreadable value costs its own key and
        // leaves the rest of the configuration usable.
        json value = json::parse(text, nullptr, false);
        if (value.is_discarded()) {
            engine::log::warning("backend: remote configuration value of \"" + key + "\" is not JSON; left out");
            continue;
        }
        rc[key] = std::move(value);
    }
    return {200, json{{"t", false}, {"exid", ""}, {"exidx", ""}, {"rc", std::move(rc)}}.dump()};
}

Reply BackendHandler::attribution(std::string_view body) {
    FlatBody flat = parseFlat(body);
    if (!flat.problem.empty()) return error(400, flat.problem);
    if (std::string problem = missing(flat, {"gaid", "seid"}); !problem.empty()) return error(400, problem);
    std::string problem;
    auto data = eventData(flat, problem);
    if (!data) return error(400, problem);
    // Only gaid and seid are required; buid and deid are passed along when given. The other
    // members of SessionIds stay as they were constructed.
    SessionIds ids;
    ids.gaid = *flat.text("gaid");
    ids.seid = *flat.text("seid");
    ids.buid = flat.text("buid").value_or("");
    ids.deid = flat.text("deid").value_or("");
    std::string storeError;
    // An unknown session is the caller's mistake and answers 403 without a log line. A failed
    // write leaves the switch, is logged with the store's own text and answers 500.
    switch (_store.addAttribution(ids, *data, nowSeconds(), storeError)) {
        case EventWrite::Stored: return empty();
        case EventWrite::UnknownSession: return error(403, "unknown session");
        case EventWrite::Failed: break;
    }
    engine::log::error("backend: an attribution was not stored: " + storeError);
    return error(500, "storage failed");
}

Reply BackendHandler::customEvent(std::string_view body) {
    FlatBody flat = parseFlat(body);
    if (!flat.problem.empty()) return error(400, flat.problem);
    if (std::string problem = missing(flat, {"gaid", "seid", "event_name"}); !problem.empty())
        return error(400, problem);
    std::string problem;
    auto data = eventData(flat, problem);
    if (!data) return error(400, problem);
    std::string storeError;
    // The three dereferenced fields were checked by missing() above, so event_name has to stay in
    // that list. Results map to statuses as they do for an attribution.
    switch (_store.addEvent(*flat.text("gaid"), *flat.text("seid"), *flat.text("event_name"), *data, nowSeconds(),
                            storeError)) {
        case EventWrite::Stored: return empty();
        case EventWrite::UnknownSession: return error(403, "unknown session");
        case EventWrite::Failed: break;
    }
    engine::log::error("backend: an event was not stored: " + storeError);
    return error(500, "storage failed");
}

Reply BackendHandler::worldTime() const {
    // The clock is read once, so the seconds and the fraction belong to the same instant; two
    // readings could straddle a second boundary.
    const auto now = _clock();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Keeps the part below one second: 1700000000123456 microseconds leave 123456, and the text
    // becomes 2023-11-14T22:13:20.123456+00:00. The %06lld below pads with zeros, so 42
    // microseconds print as .000042.
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
    std::tm utc{};
    // gmtime_r fills a local struct, whereas gmtime would share one static buffer between the
    // server's worker threads.
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%06lld+00:00", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<long long>(micros));
    return {200, json{{"datetime", text}, {"unixtime", static_cast<std::int64_t>(seconds)}, {"utc_offset", "+00:00"},
                      {"timezone", "Etc/UTC"}}
                     .dump()};
}

StoreError seedRemoteConfig(BackendStore& store, const std::string& path, bool keepHeld) {
    std::ifstream file(path);
    if (!file) return "cannot read " + path;
    json values = json::parse(file, nullptr, false);
    if (values.is_discarded() || !values.is_object()) return path + " is not a JSON object";
    // Stays empty without keepHeld, so the loop below then writes each key of the file and
    // overwrites what the table holds.
    std::map<std::string, std::string> held;
    if (keepHeld) {
        std::string error;
        auto current = store.remoteConfig(error);
        if (!current) return error;
        held = std::move(*current);
    }
    // Values are stored as JSON text through dump(), the form remoteConfig() parses again. The
    // loop ends at the first failed write; keys written before it stay stored.
    for (const auto& [key, value] : values.items())
        if (!held.count(key))
            if (StoreError failed = store.setRemoteConfig(key, value.dump())) return failed;
    return std::nullopt;
}

}  // namespace backend
