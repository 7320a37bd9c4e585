#pragma once
// The outside services of a run, played by our stand-ins: analytics, consent and ad
// mediation. Made before the SDK scene loads and kept across scene loads; each becomes the
// current service of its kind, steered by the run's service settings.

#include "services/analytics/analytics_stand_in.h"
#include "services/settings/service_settings.h"

#include "engine/object/handle.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class World;
}
namespace services {
class ConsentStandIn;
class MediationStandIn;
}  // namespace services

class ServiceStandIns {
public:
    ServiceStandIns(engine::World& world, const services::ServiceSettings& settings,
                    const std::filesystem::path& dataDir, bool interactive);
    ~ServiceStandIns();

    // Videos watched, interstitials shown and revenue, for the run summary.
    void printSummary() const;

private:
    std::unique_ptr<services::AnalyticsStandIn> _analytics;
    engine::Handle<services::ConsentStandIn> _consent;
    engine::Handle<services::MediationStandIn> _mediation;
};
