#include "service_stand_ins.h"

#include "services/consent/consent_stand_in.h"
#include "services/mediation/mediation_stand_in.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"

#include <cstdio>

ServiceStandIns::ServiceStandIns(engine::World& world, const services::ServiceSettings& settings,
                                 const std::filesystem::path& dataDir, bool interactive)
    : _analytics(std::make_unique<services::AnalyticsStandIn>(dataDir)),
      _firebase(dataDir),
      _appsFlyer(dataDir),
      _facebook(dataDir) {
    // The services get plain pointers to this object's members, so it must stay at one address
    // while they are registered; the deleted copy operations see to that.
    services::AnalyticsService::setCurrent(_analytics.get());
    services::FirebaseService::setCurrent(&_firebase);
    services::AppsFlyerService::setCurrent(&_appsFlyer);
    services::FacebookService::setCurrent(&_facebook);
    engine::GameObject& consent = world.createObject("ConsentService");
    world.keepAcrossLoads(consent);
    services::ConsentStandIn& consentService = consent.addComponent<services::ConsentStandIn>();
    // The component is created without arguments, so its settings have to be handed over right
    // after it is added.
    consentService.configure(settings, dataDir, interactive);
    _consent = consentService;
    engine::GameObject& mediation = world.createObject("MediationService");
    world.keepAcrossLoads(mediation);
    services::MediationStandIn& mediationService = mediation.addComponent<services::MediationStandIn>();
    mediationService.configure(settings, interactive);
    _mediation = mediationService;
}

ServiceStandIns::~ServiceStandIns() {
    // Each registration is cleared only if it still points at this object. If another instance has
    // registered itself since, it stays current; without the clearing, the current pointer would
    // outlive its target.
    if (services::AnalyticsService::current() == _analytics.get()) services::AnalyticsService::setCurrent(nullptr);
    if (services::FirebaseService::current() == &_firebase) services::FirebaseService::setCurrent(nullptr);
    if (services::AppsFlyerService::current() == &_appsFlyer) services::AppsFlyerService::setCurrent(nullptr);
    if (services::FacebookService::current() == &_facebook) services::FacebookService::setCurrent(nullptr);
}

void ServiceStandIns::update() {
    _firebase.update();
    _appsFlyer.update();
    _facebook.update();
}

void ServiceStandIns::printSummary() const {
    // The world owns the mediation object, so it may be gone by the time of the summary; then the
    // ads line is left out and the analytics line still appears.
    if (services::MediationStandIn* mediation = _mediation.get()) {
        const services::MediationStats& s = mediation->stats();
        std::printf("ads: %d rewarded videos shown, %d rewards granted, %d interstitials shown, %d banners, "
                    "loads %d filled / %d unfilled, revenue %.4f USD\n",
                    s.rewardedShown, s.rewardsGranted, s.interstitialsShown, s.bannersShown, s.loadsFilled,
                    s.loadsUnfilled, s.revenue);
    }
    long adEvents = 0;
    for (const auto& [name, count] : _analytics->adEventCounts()) adEvents += count;
    std::printf("analytics ad events: %ld (", adEvents);
    // Puts the comma before each entry but the first: counts of 2 for "a" and 1 for "b" print as
    // "3 (a 2, b 1)", and no events print as "0 ()".
    bool first = true;
    for (const auto& [name, count] : _analytics->adEventCounts()) {
        std::printf("%s%s %ld", first ? "" : ", ", name.c_str(), count);
        first = false;
    }
    std::printf(")\n");
}
