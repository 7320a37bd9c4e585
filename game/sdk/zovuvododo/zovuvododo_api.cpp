/*
 * Turns each route's arguments into a flat JSON text, posts it and hands the decoded reply to a
 * callback. The route functions fill a `FlatBody`, pick host, path and time limit, and return the
 * `HttpPost` routine; they are plain functions, so the body is text before that routine waits.
 * `HttpPost` sends through `sendPost`, resumes once the shared reply slot is filled, and decodes
 * into the response type the route named. Transport errors and unusable replies share one failure
 * path.
 */
#include "game/sdk/zovuvododo/zovuvododo_api.h"

#include "engine/log/log.h"
#include "engine/net/http_client.h"

#include <memory>

namespace zelk {
namespace {

// A flat request body: every value a string, or null when the source is absent.
class FlatBody {
public:
    FlatBody& add(const char* key, std::string value) {
        _object[key] = std::move(value);
        return *this;
    }
    // An empty optional still writes its key, with JSON null as the value, so an absent value
    // differs from an empty string in the body.
    FlatBody& add(const char* key, const std::optional<std::string>& value) {
        _object[key] = value ? ZelkAny(*value) : ZelkAny(nullptr);
        return *this;
    }
    // Numbers travel as text: 2048 becomes "2048", with quotes in the JSON.
    FlatBody& add(const char* key, int value) { return add(key, std::to_string(value)); }
    FlatBody& add(const char* key, bool value) { return add(key, std::string(value ? "true" : "false")); }
    // Needed for literals: without this overload a `const char*` would convert to bool ahead of
    // std::string, and "{}" would be sent as "true".
    FlatBody& add(const char* key, const char* value) { return add(key, std::string(value)); }
    // Indent -1 gives one compact line. The `replace` handler swaps invalid UTF-8 for U+FFFD where
    // the default one would throw, which matters for device names and other text from outside.
    std::string text() const { return _object.dump(-1, ' ', false, ZelkAny::error_handler_t::replace); }

private:
    ZelkAny _object = ZelkAny::object();
};

// Sends the request; the reply lands in the returned slot on a later frame. Kept out of the
// routine: g++ 12 mishandles lambdas built inside a coroutine's co_await.
std::shared_ptr<std::optional<engine::HttpReply>> sendPost(std::string url, std::string bytes, double timeout) {
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Post;
    request.url = std::move(url);
    request.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
    request.body = std::move(bytes);
    request.timeoutSeconds = timeout;
    // The slot is owned jointly by the completion handler and the caller. If the waiting routine
    // is destroyed first, a late reply still writes into live memory.
    auto reply = std::make_shared<std::optional<engine::HttpReply>>();
    engine::HttpClient::current().send(std::move(request), [reply](const engine::HttpReply& r) { *reply = r; });
    return reply;
}

}  // namespace

std::string ZovuvododoApi::JsonText(const ZelkParameters& parameters) {
    // Starting from an object rather than a default value makes an empty map come out as "{}"
    // instead of "null".
    ZelkAny object = ZelkAny::object();
    for (const auto& [key, value] : parameters) object[key] = value;
    return object.dump(-1, ' ', false, ZelkAny::error_handler_t::replace);
}

template <class T>
engine::Routine ZovuvododoApi::HttpPost(std::string url, std::string bytes, ZovuvododoSuccess<T> callbackSuccess,
                                        ZovuvododoError callbackError, double timeout) {
    // The parameters are taken by value because they must live in the coroutine's frame across the
    // wait; references to a caller's temporaries would dangle.
    std::shared_ptr<std::optional<engine::HttpReply>> reply = sendPost(std::move(url), std::move(bytes), timeout);
    std::function<bool()> arrived = [reply] { return reply->has_value(); };
    co_await engine::until(arrived);

    std::string error = (*reply)->failureText();
    if (error.empty()) {
        // A reply that is no JSON object counts as a failure: the caller still hears one of its
        // two callbacks, and a session built of nothing would only fail later.
        ZelkAny body = ZelkAny::parse((*reply)->body, nullptr, false);
        // Parsing runs with exceptions off, so malformed or empty text gives a discarded value.
        // `[1]` and `null` parse but fail the second test; `Decode` looks up keys and needs an
        // object.
        if (!body.is_discarded() && body.is_object()) {
            T model;
            // `Decode` is not virtual: the call binds to `T`, and types without their own version
            // use the base one. An object with an "error" text still takes the success path, with
            // `Error` filled in for the callback to check.
            model.Decode(body);
            if (callbackSuccess) callbackSuccess(model);
            co_return;
        }
        error = "the reply is not a JSON object";
    }
    engine::log::warning(error);
    // The failure callback gets the base type whatever `T` is, with the same text as the log. If
    // the callback is empty, the log line is the remaining trace.
    ZovuvododoResponse failed;
    failed.Error = error;
    if (callbackError) callbackError(failed);
}

// The template's body is in this source file, so other files can link just the instantiations
// listed here. A route with a new response type needs its own entry.
template engine::Routine ZovuvododoApi::HttpPost<ZovuvododoResponseNewSession>(
    std::string, std::string, ZovuvododoSuccess<ZovuvododoResponseNewSession>, ZovuvododoError, double);
template engine::Routine ZovuvododoApi::HttpPost<ZovuvododoResponseHandleRemoteConfig>(
    std::string, std::string, ZovuvododoSuccess<ZovuvododoResponseHandleRemoteConfig>, ZovuvododoError, double);
template engine::Routine ZovuvododoApi::HttpPost<ZovuvododoResponseHandleAttribution>(
    std::string, std::string, ZovuvododoSuccess<ZovuvododoResponseHandleAttribution>, ZovuvododoError, double);
template engine::Routine ZovuvododoApi::HttpPost<ZovuvododoResponseCustomEvent>(
    std::string, std::string, ZovuvododoSuccess<ZovuvododoResponseCustomEvent>, ZovuvododoError, double);

engine::Routine ZovuvododoApi::NewSession(
    std::string gameId, std::string platform, std::string buildVersion, std::string companyName,
    std::string productName, std::string identifier, std::string buildGuid, std::string engineVersion,
    std::string deviceUniqueIdentifier, bool advertisingTrackingEnabled, std::optional<std::string> advertisingId,
    std::string installerName, std::string systemLanguage, std::string deviceModel, std::string deviceName,
    std::string operatingSystem, int systemMemorySize, int processorCount, int processorFrequency,
    std::string processorType, std::string graphicsDeviceName, std::string graphicsDeviceType,
    std::string graphicsDeviceVendor, std::string graphicsDeviceVersion, int graphicsMemorySize,
    bool graphicsMultiThreaded, int graphicsShaderLevel, ZovuvododoSuccess<ZovuvododoResponseNewSession> callbackSuccess,
    ZovuvododoError callbackError) {
    FlatBody body;
    body.add("event_data", "{}")
        .add("game_id", std::move(gameId))
        .add("platform", std::move(platform))
        .add("build_version", std::move(buildVersion))
        .add("company_name", std::move(companyName))
        .add("product_name", std::move(productName))
        .add("identifier", std::move(identifier))
        .add("build_guid", std::move(buildGuid))
        .add("unity_version", std::move(engineVersion))
        .add("device_unique_identifier", std::move(deviceUniqueIdentifier))
        .add("advertising_tracking_enabled", advertisingTrackingEnabled)
        .add("advertising_id", advertisingId)
        .add("installer_name", std::move(installerName))
        .add("system_language", std::move(systemLanguage))
        .add("device_model", std::move(deviceModel))
        .add("device_name", std::move(deviceName))
        .add("operating_system", std::move(operatingSystem))
        .add("system_memory_size", systemMemorySize)
        .add("processor_count", processorCount)
        .add("processor_frequency", processorFrequency)
        .add("processor_type", std::move(processorType))
        .add("graphics_device_name", std::move(graphicsDeviceName))
        .add("graphics_device_type", std::move(graphicsDeviceType))
        .add("graphics_device_vendor", std::move(graphicsDeviceVendor))
        .add("graphics_device_version", std::move(graphicsDeviceVersion))
        .add("graphics_memory_size", graphicsMemorySize)
        .add("graphics_multi_threaded", graphicsMultiThreaded)
        .add("graphics_shader_level", graphicsShaderLevel);
    // `body` ends with this function, but `text()` returns its own string, which moves into the
    // routine. Host and limit are read at call time, so changing them does not affect a routine
    // already made.
    return HttpPost<ZovuvododoResponseNewSession>(BaseURLAPI + RouteNameNewSession, body.text(),
                                                  std::move(callbackSuccess), std::move(callbackError),
                                                  TimeLimitSeconds);
}

engine::Routine ZovuvododoApi::HandleRemoteConfig(std::string gaid, std::string buid, std::string deid,
                                                  std::string geid, std::string seid, int seno, std::string platform,
                                                  std::string buildVersion,
                                                  ZovuvododoSuccess<ZovuvododoResponseHandleRemoteConfig> callbackSuccess,
                                                  ZovuvododoError callbackError) {
    FlatBody body;
    // `seno` goes out as text, so 3 is sent as "3", although the session reply delivers it as a
    // JSON integer.
    body.add("gaid", std::move(gaid))
        .add("buid", std::move(buid))
        .add("deid", std::move(deid))
        .add("geid", std::move(geid))
        .add("seid", std::move(seid))
        .add("seno", seno)
        .add("platform", std::move(platform))
        .add("build_version", std::move(buildVersion));
    return HttpPost<ZovuvododoResponseHandleRemoteConfig>(BaseURLAPI + RouteNameHandleRemoteConfig, body.text(),
                                                          std::move(callbackSuccess), std::move(callbackError),
                                                          TimeLimitSeconds);
}

engine::Routine ZovuvododoApi::HandleAttribution(std::string gaid, std::string buid, std::string deid,
                                                 std::string seid, ZelkParameters eventData,
                                                 ZovuvododoSuccess<ZovuvododoResponseHandleAttribution> callbackSuccess,
                                                 ZovuvododoError callbackError) {
    FlatBody body;
    // The map is encoded twice: {"level":3} first becomes text, and that text is then escaped as a
    // string value, so the body holds "{\"level\":3}". The receiver has to parse the field a
    // second time.
    body.add("gaid", std::move(gaid))
        .add("buid", std::move(buid))
        .add("deid", std::move(deid))
        .add("seid", std::move(seid))
        .add("event_data", JsonText(eventData));
    return HttpPost<ZovuvododoResponseHandleAttribution>(BaseURLAPI + RouteNameHandleAttribution, body.text(),
                                                         std::move(callbackSuccess), std::move(callbackError), 0);
}

engine::Routine ZovuvododoApi::CustomEvent(std::string gaid, std::string seid, std::string eventName,
                                           ZelkParameters eventData,
                                           ZovuvododoSuccess<ZovuvododoResponseCustomEvent> callbackSuccess,
                                           ZovuvododoError callbackError) {
    FlatBody body;
    body.add("gaid", std::move(gaid))
        .add("seid", std::move(seid))
        .add("event_name", std::move(eventName))
        .add("event_data", JsonText(eventData));
    // Custom events go to `BaseURLEvent`, unlike the other routes, so redirecting the whole client
    // means setting both base URLs.
    return HttpPost<ZovuvododoResponseCustomEvent>(BaseURLEvent + RouteNameCustomEvent, body.text(),
                                                   std::move(callbackSuccess), std::move(callbackError), 0);
}

}  // namespace zelk
