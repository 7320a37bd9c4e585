#pragma once
// The outside services of a run, played by our stand-ins: analytics, consent and ad
// mediation. Made before the SDK scene loads and kept across scene loads; each becomes the
// current service of its kind. Their settings come from "services.json" in the data folder
// with the command-line values laid over it.

#include "services/analytics/analytics_stand_in.h"
#include "services/settings/service_settings.h"

#include "engine/object/handle.h"

#include <CLI/CLI.hpp>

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

// The command-line values of the stand-ins; unset ones leave the settings file's.
struct ServiceFlags {
    std::string consent;  // accept | deny | ask
    std::optional<double> adFill;
    std::optional<double> adLatency;
    std::string adOutcome;  // watch | close | fail

    void addTo(CLI::App& command);
    void applyTo(services::ServiceSettings& settings) const;
};

class ServiceStandIns {
public:
    ServiceStandIns(engine::World& world, const services::ServiceSettings& settings, bool interactive);
    ~ServiceStandIns();

    // Videos watched, interstitials shown and revenue, for the run summary.
    void printSummary() const;

private:
    std::unique_ptr<services::AnalyticsStandIn> _analytics;
    engine::Handle<services::ConsentStandIn> _consent;
    engine::Handle<services::MediationStandIn> _mediation;
};
