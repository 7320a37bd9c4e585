#pragma once
// The backend's routes, as the SDK client and the world-time fetcher call them.

namespace backend {

inline constexpr const char* kRouteNewSession = "/v1/newSession";
inline constexpr const char* kRouteHandleRemoteConfig = "/v1/handleRemoteConfig";
inline constexpr const char* kRouteHandleAttribution = "/v1/handleAttribution";
inline constexpr const char* kRouteCustomEvent = "/v1/customEvent";
inline constexpr const char* kRouteWorldTime = "/api/ip";

}  // namespace backend
