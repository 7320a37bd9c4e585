#pragma once
// The Zovuvododo backend's routes, one routine per route: each sends one HTTPS POST of a flat
// JSON body (strings or null, keys in the route's order) and then calls exactly one of its two
// callbacks. Nothing is queued, retried or stored.
//
//   startRoutine(ZovuvododoApi::CustomEvent(gaid, seid, "z_level_start", params, onOk, onError));

#include "game/sdk/zovuvododo/zovuvododo_responses.h"

#include "engine/routine/routine.h"

#include <functional>
#include <optional>
#include <string>

namespace zelk {

template <class T>
using ZovuvododoSuccess = std::function<void(const T&)>;
using ZovuvododoError = std::function<void(const ZovuvododoResponse&)>;

class ZovuvododoApi {
public:
    // The two hosts: scheme, name and port, no trailing slash. Settings of the program; the
    // embedded backend points both at itself.
    static inline std::string BaseURLAPI = "https://api.zovuvododo.example:8443";
    static inline std::string BaseURLEvent = "https://events.zovuvododo.example:8443";
    // The time limit of the session and remote-configuration routes (the other two have none).
    static inline double TimeLimitSeconds = 10;

    static constexpr const char* RouteNameNewSession = "/v1/newSession";
    static constexpr const char* RouteNameHandleRemoteConfig = "/v1/handleRemoteConfig";
    static constexpr const char* RouteNameHandleAttribution = "/v1/handleAttribution";
    static constexpr const char* RouteNameCustomEvent = "/v1/customEvent";

    static engine::Routine NewSession(
        std::string gameId, std::string platform, std::string buildVersion, std::string companyName,
        std::string productName, std::string identifier, std::string buildGuid, std::string engineVersion,
        std::string deviceUniqueIdentifier, bool advertisingTrackingEnabled, std::optional<std::string> advertisingId,
        std::string installerName, std::string systemLanguage, std::string deviceModel, std::string deviceName,
        std::string operatingSystem, int systemMemorySize, int processorCount, int processorFrequency,
        std::string processorType, std::string graphicsDeviceName, std::string graphicsDeviceType,
        std::string graphicsDeviceVendor, std::string graphicsDeviceVersion, int graphicsMemorySize,
        bool graphicsMultiThreaded, int graphicsShaderLevel,
        ZovuvododoSuccess<ZovuvododoResponseNewSession> callbackSuccess, ZovuvododoError callbackError);

    static engine::Routine HandleRemoteConfig(std::string gaid, std::string buid, std::string deid, std::string geid,
                                              std::string seid, int seno, std::string platform,
                                              std::string buildVersion,
                                              ZovuvododoSuccess<ZovuvododoResponseHandleRemoteConfig> callbackSuccess,
                                              ZovuvododoError callbackError);

    static engine::Routine HandleAttribution(std::string gaid, std::string buid, std::string deid, std::string seid,
                                             ZelkParameters eventData,
                                             ZovuvododoSuccess<ZovuvododoResponseHandleAttribution> callbackSuccess,
                                             ZovuvododoError callbackError);

    static engine::Routine CustomEvent(std::string gaid, std::string seid, std::string eventName,
                                       ZelkParameters eventData,
                                       ZovuvododoSuccess<ZovuvododoResponseCustomEvent> callbackSuccess,
                                       ZovuvododoError callbackError);

    // The shared transport. `timeout` 0: none. Either callback may be empty.
    template <class T>
    static engine::Routine HttpPost(std::string url, std::string bytes, ZovuvododoSuccess<T> callbackSuccess,
                                    ZovuvododoError callbackError, double timeout);

    // The compact JSON text of a parameter map, nulls kept; how maps go into "event_data" and
    // into log lines.
    static std::string JsonText(const ZelkParameters& parameters);
};

}  // namespace zelk
