#pragma once
// The outside services of a run, played by our stand-ins: consent, ad mediation, game
// analytics, app analytics, attribution and social. Made before the SDK scene loads; each
// becomes the current service of its kind, steered by the run's service settings, and records
// what it receives in the data folder's events/ folder. Consent and mediation are objects kept
// across scene loads; the others take their turn once a frame in update() to hand their
// callbacks to the game.

#include "services/analytics/analytics_stand_in.h"
#include "services/appsflyer/appsflyer_stand_in.h"
#include "services/facebook/facebook_stand_in.h"
#include "services/firebase/firebase_stand_in.h"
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
    ServiceStandIns(const ServiceStandIns&) = delete;
    ServiceStandIns& operator=(const ServiceStandIns&) = delete;

    void update();

    // Videos watched, interstitials shown and revenue, for the run summary.
    void printSummary() const;

private:
    std::unique_ptr<services::AnalyticsStandIn> _analytics;
    services::FirebaseStandIn _firebase;
    services::AppsFlyerStandIn _appsFlyer;
    services::FacebookStandIn _facebook;
    engine::Handle<services::ConsentStandIn> _consent;
    engine::Handle<services::MediationStandIn> _mediation;
};
