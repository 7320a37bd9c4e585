#include "services/analytics/analytics_stand_in.h"

namespace services {

void AnalyticsStandIn::NewAdEvent(AdAction action, AdType type, const std::string& sdkName,
                                  const std::string& placement, int64_t durationSeconds) {
    std::string actionName(adActionName(action));
    std::string typeName(adTypeName(type));
    ++_adEvents[actionName + ":" + typeName];
    _log.write({{"call", "NewAdEvent"},
                {"action", actionName},
                {"type", typeName},
                {"sdkName", sdkName},
                {"placement", placement},
                {"duration", durationSeconds}});
}

}  // namespace services
